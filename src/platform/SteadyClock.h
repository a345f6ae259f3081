#pragma once
// The running app's clock: seconds since it was made, from the system's steady clock.

#include <QElapsedTimer>

#include "stage/Clock.h"

namespace platform {

class SteadyClock final : public stage::Clock {
public:
    SteadyClock() { timer_.start(); }
    double now() const override { return static_cast<double>(timer_.nsecsElapsed()) / 1e9; }

private:
    QElapsedTimer timer_;
};

}  // namespace platform
