#pragma once
// The free-wifi page: it explains the spots where the wifi needs no registration and holds the toggle
// that shows or hides the twelve wifi logos on the map. The toggle flips the setting and closes the
// page in one step; the pages' Return closes it without touching the setting. Both slide the page out
// to the right. The setting lasts for the run and is never stored.

#include <memory>
#include <vector>

#include "info/InfoPage.h"
#include "stage/Tween.h"

namespace guide {
class TitleBar;
}
namespace stage {
class FlickScroller;
}

namespace info {

class DialogWifiMc : public InfoPage {
public:
    explicit DialogWifiMc(app::AppRoot& root);
    ~DialogWifiMc() override;

    std::shared_ptr<stage::Clip> DalogBackWall;
    std::shared_ptr<stage::Clip> McName;
    std::shared_ptr<stage::TextField> FreeSpotTitle, FreeSpotCont;
    std::shared_ptr<stage::Clip> DspiBtn;
    std::shared_ptr<stage::TextField> NaviStartBtn;
    std::shared_ptr<guide::TitleBar> CloseBtn1;
    std::unique_ptr<stage::FlickScroller> scroller;

    static constexpr int AreaUp = -235;
    static constexpr int AreaUpOffSet = AreaUp + 1;
    static constexpr int ViewH = 636;
    static constexpr int FacterNum = ViewH + AreaUp;  // 401
    // From the title bar's foot (y -260) down to the content's top where it opens.
    static constexpr double kBandAbove = AreaUp + 260;
    static constexpr double rub = 1.235;
    static constexpr double kOutX = 1152;

    void doWifiDspSw();
    void offGuide();
    void doGuideClose();

protected:
    void setUp() override;

private:
    void writeTexts();
    void slideOut();

    stage::Connection toggle_;
    struct Slide {
        stage::TweenPtr tween;
        stage::Connection end;
    };
    std::vector<Slide> slides_;
};

}  // namespace info
