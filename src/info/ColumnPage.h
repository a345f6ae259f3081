#pragma once
// A residents' page whose content is one column that scrolls under a title bar, with a scrollbar at
// the right: the phone book, the relocation page and the club page. The base holds what they share:
// the content and its limits, the thumb and the track, the thumb's placement and the close. Each page
// builds its column and calls these steps in its own order.

#include <memory>

#include "info/InfoPage.h"
#include "stage/FlickScroller.h"

namespace guide {
class TitleBar;
}

namespace info {

class ColumnPage : public InfoPage {
public:
    ~ColumnPage() override;

    std::shared_ptr<guide::TitleBar> CloseBtn;
    std::shared_ptr<stage::TextField> GuideTameTb;
    std::shared_ptr<stage::Clip> MaskMc;  // the backdrop; its height sets the bottom limit
    std::shared_ptr<stage::Clip> McName;  // the column
    std::shared_ptr<stage::Clip> ListEnd;
    std::shared_ptr<stage::Clip> thumb_mc, base_mc;
    std::unique_ptr<stage::FlickScroller> scroller;
    int sukimaY = 0;  // the pitch of the column's rows
    int X03 = 0;

    static constexpr int AreaUp = -220;
    static constexpr int AreaUpOffSet = AreaUp + 1;
    static constexpr int AreaNum = -400;
    static constexpr int Oft = 245;
    static constexpr int scrollSetX = 228;
    static constexpr int scrollSetY = -222;
    const double rub;  // the coasting's friction divisor, the page's own
    int MaskH = 0;
    int FacterNum = 0;
    int AreaDown = 0;
    int AreaDownOffSet = 0;

    // Places the thumb for the column's position between its two rests.
    void SlideMove();
    void offGuide();

protected:
    ColumnPage(app::AppRoot& root, const char* className, double friction);

    // The content clip at (-240, -222), added and masked to the stage.
    void addColumn();
    // The column's ground, laid once its rows and end mark are in: up to the title bar, whose foot stands
    // this far above the column's origin.
    static constexpr double kBandAboveColumn = 38;
    void addGround();
    // The thumb and the track at (228, -222), added hidden.
    void addScrollbar();
    // MaskH and FacterNum from the backdrop, then the bottom limit and rest from the column's height
    // (its ground's reach above its origin aside).
    void measureLimits();
    int bottomLimit() const;
    // The scroller's vertical axis, friction, form and scrollbar, ready for a page to add its own.
    stage::FlickScroller::Settings scrollSettings(stage::FlickScroller::Form form);

    stage::Connections bindings_;
};

}  // namespace info
