#pragma once
// The mark that a press leaves on the map: full at first, fading by a hundredth a frame, and gone after
// 96 frames. Presses and moves pass through it.

#include <memory>

#include "stage/Clip.h"
#include "stage/Signal.h"

namespace map {

class AddressTouchMarkMc : public stage::Clip {
public:
    static constexpr double kFadeStep = 0.01;
    static constexpr double kGoneAt = 0.05;

    AddressTouchMarkMc();
    double visibleNum = 1;
    // The per-frame fade.
    void doAlpha();

protected:
    void setUp() override;

private:
    stage::Connection tick_;
};

}  // namespace map
