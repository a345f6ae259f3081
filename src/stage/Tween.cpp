/*
 * Each step adds the frame's time to the elapsed total, turns it into a fraction of the duration,
 * eases that and passes the value to the setter. The setters under prop each call one Clip method,
 * so stepping does not depend on which property moves. Constructing a Tween writes nothing to the
 * clip; the first step does.
 */
#include "stage/Tween.h"

#include <algorithm>
#include <cmath>

#include "stage/Clip.h"

namespace stage {

double ease(Ease e, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::StrongOut:
            return 1.0 - std::pow(1.0 - t, 5);
        case Ease::StrongIn:
            return std::pow(t, 5);
    }
    return t;
}

Tween::Tween(std::weak_ptr<Clip> target, Setter setter, double from, double to, double seconds, Ease easing)
    : target_(std::move(target)),
      setter_(std::move(setter)),
      from_(from),
      to_(to),
      duration_(seconds),
      value_(from),
      ease_(easing) {}

bool Tween::step(double dt) {
    if (!running_) return false;
    auto clip = target_.lock();
    if (!clip) {
        running_ = false;
        return false;
    }
    elapsed_ += dt;
    // A duration of zero or less ends on the first step.
    const double t = duration_ > 0 ? elapsed_ / duration_ : 1.0;
    // The end takes to_ itself, so a late frame cannot overshoot. Linear from 10 to 20 over 2 s,
    // 0.5 s elapsed gives t = 0.25 and 12.5.
    value_ = t >= 1.0 ? to_ : from_ + (to_ - from_) * ease(ease_, t);
    setter_(*clip, value_);
    if (t >= 1.0) {
        // Cleared before the signal, so a listener already sees running() as false.
        running_ = false;
        finished.emit();
        return false;
    }
    return true;
}

namespace prop {
Tween::Setter x() {
    return [](Clip& c, double v) { c.setX(v); };
}
Tween::Setter y() {
    return [](Clip& c, double v) { c.setY(v); };
}
Tween::Setter scaleX() {
    return [](Clip& c, double v) { c.setScaleX(v); };
}
Tween::Setter scaleY() {
    return [](Clip& c, double v) { c.setScaleY(v); };
}
Tween::Setter scale() {
    return [](Clip& c, double v) { c.setScale(v); };
}
Tween::Setter alpha() {
    return [](Clip& c, double v) { c.setAlpha(v); };
}
Tween::Setter rotation() {
    return [](Clip& c, double v) { c.setRotation(v); };
}
}  // namespace prop

}  // namespace stage
