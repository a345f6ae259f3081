#pragma once
// A numeric property of a clip animated from one value to another over a time in seconds. It steps on
// the stage's frames and holds its clip weakly: a tween whose clip has gone ends quietly.

#include <functional>
#include <memory>

#include "stage/Signal.h"

namespace stage {

class Clip;
class Stage;

enum class Ease {
    Linear,
    StrongOut,  // quintic ease-out: 1 - (1 - t)^5
    StrongIn,   // quintic ease-in: t^5
};

double ease(Ease e, double t);

class Tween {
public:
    using Setter = std::function<void(Clip&, double)>;

    Tween(std::weak_ptr<Clip> target, Setter setter, double from, double to, double seconds, Ease easing);

    // Emitted once, when the value has reached its end.
    Signal<> finished;

    void stop() { running_ = false; }
    bool running() const { return running_; }
    double value() const { return value_; }
    double to() const { return to_; }

private:
    friend class Stage;
    // Advances by dt seconds; returns whether the tween goes on.
    bool step(double dt);

    std::weak_ptr<Clip> target_;
    Setter setter_;
    double from_, to_, duration_, elapsed_ = 0, value_;
    Ease ease_;
    bool running_ = true;
};

using TweenPtr = std::shared_ptr<Tween>;

// Setters for the properties that the screens animate.
namespace prop {
Tween::Setter x();
Tween::Setter y();
Tween::Setter scaleX();
Tween::Setter scaleY();
Tween::Setter scale();
Tween::Setter alpha();
Tween::Setter rotation();
}  // namespace prop

}  // namespace stage
