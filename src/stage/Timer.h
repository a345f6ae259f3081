#pragma once
// A one-shot timer of the stage. The handle cancels the timer when it is destroyed, so a timer never
// fires into an owner that has gone.

#include <functional>
#include <memory>

namespace stage {

class TimerHandle {
public:
    TimerHandle() = default;
    explicit TimerHandle(std::shared_ptr<bool> live) : live_(std::move(live)) {}
    TimerHandle(const TimerHandle&) = delete;
    TimerHandle& operator=(const TimerHandle&) = delete;
    TimerHandle(TimerHandle&&) noexcept = default;
    TimerHandle& operator=(TimerHandle&& o) noexcept {
        cancel();
        live_ = std::move(o.live_);
        return *this;
    }
    ~TimerHandle() { cancel(); }

    void cancel() {
        if (live_) *live_ = false;
        live_.reset();
    }
    bool pending() const { return live_ && *live_; }

private:
    std::shared_ptr<bool> live_;
};

}  // namespace stage
