#pragma once
// Where the stage's time comes from: the platform's steady clock in the app, a hand-stepped one in tests.

namespace stage {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since some fixed moment; never goes back.
    virtual double now() const = 0;
};

class ManualClock final : public Clock {
public:
    double now() const override { return t_; }
    void advance(double seconds) { t_ += seconds; }
    void set(double t) { t_ = t; }

private:
    double t_ = 0;
};

}  // namespace stage
