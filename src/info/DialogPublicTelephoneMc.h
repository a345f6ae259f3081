#pragma once
// The phone book of the town's public offices: 28 rows of office, desk, address and number, each with a
// call button, in a column that scrolls with a scrollbar. The page writes its records into the hub's
// record store at set-up, fills its rows back from the store, and reads a row's call link from the store
// when its button is pressed.

#include <memory>
#include <vector>

#include "info/InfoPage.h"

namespace guide {
class TitleBar;
}
namespace stage {
class FlickScroller;
}

namespace info {

// A row: the office's name, its desk, the address and the number as shown, and the call button.
class GuideTelephoneMc : public stage::Clip {
public:
    GuideTelephoneMc();
    std::shared_ptr<stage::TextField> Name, Comment, Address, TelNumber;
    std::shared_ptr<stage::Clip> TellPushBtn;
};

class DialogPublicTelephoneMc : public InfoPage {
public:
    explicit DialogPublicTelephoneMc(app::AppRoot& root);
    ~DialogPublicTelephoneMc() override;

    static constexpr int kRows = 28;

    std::shared_ptr<guide::TitleBar> CloseBtn;
    std::shared_ptr<stage::TextField> GuideTameTb;
    std::shared_ptr<stage::Clip> MaskMc;
    std::shared_ptr<stage::Clip> base_Mc;
    std::shared_ptr<stage::Clip> McName;
    std::vector<std::shared_ptr<GuideTelephoneMc>> rows;  // list1 to list28
    std::shared_ptr<stage::Clip> ListEnd;
    std::shared_ptr<stage::Clip> thumb_mc, base_mc;
    std::unique_ptr<stage::FlickScroller> scroller;
    int sukimaY = 0;
    int X03 = 0;

    static constexpr int AreaUp = -220;
    static constexpr int AreaUpOffSet = AreaUp + 1;
    static constexpr int AreaNum = -400;
    static constexpr int Oft = 245;
    static constexpr int scrollSetX = 228;
    static constexpr int scrollSetY = -222;
    static constexpr double rub = 1.235;
    int MaskH = 0;
    int FacterNum = 0;
    int AreaDown = 0;
    int AreaDownOffSet = 0;

    void Push(int i);
    void SlideMove();
    void offGuide();

protected:
    void setUp() override;

private:
    void writeRecords();
    stage::Connections bindings_;
};

}  // namespace info
