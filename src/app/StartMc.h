#pragma once
// The splash: the app's logo over a picture of the lantern valley, above everything for five seconds
// at every start. It takes the touches that fall on it, so the prompt box beneath waits until it goes.

#include <memory>

#include "stage/Clip.h"
#include "stage/Timer.h"

namespace stage {
class SvgPicture;
class Shape;
}  // namespace stage

namespace app {

class zelkLogoMc;
using TitleMc_501 = zelkLogoMc;

class StartMc : public stage::Clip {
public:
    static constexpr double kShowSeconds = 5.0;

    StartMc();
    ~StartMc() override;

    std::shared_ptr<TitleMc_501> TitleMc;
    std::shared_ptr<stage::SvgPicture> Tarnisk_logo;
    stage::TimerHandle my_timer;

    void onTimer();

protected:
    void setUp() override;

private:
    std::shared_ptr<stage::Shape> backdrop_;
    std::shared_ptr<stage::SvgPicture> picture_;
};

}  // namespace app
