#pragma once
// The locate-me page inside the guide hub. A press on its start button samples a short run of fixes
// from a sensor of its own, converts them with its own vectors so that the map glides there and the
// marker is placed, and shows the measured and corrected values and the grid codes as it goes; the sixth
// update ends the run, closes the page and leaves a result box on top of the screen. A test button
// shifts every fix by a fixed amount, so that the conversion can be tried from outside the town.

#include <QRectF>
#include <QString>
#include <memory>

#include "positioning/GlobalMapping.h"
#include "stage/Clip.h"
#include "stage/Signal.h"

namespace app {
class AppRoot;
}
namespace stage {
class GeoSensor;
class TextField;
struct GeoFix;
}  // namespace stage
namespace guide {
class TitleBar;
}

namespace positioning {

// The progress box, shown while a run samples.
class NaviDialogMc : public stage::Clip {
public:
    NaviDialogMc();
    std::shared_ptr<stage::TextField> TextBox001;
    // What the box covers, about its origin.
    static constexpr QRectF kArea{-190, -80, 380, 76};
};

// The result box, laid over the whole screen; a press on its backdrop removes it.
class NaviDialogMc2 : public stage::Clip {
public:
    NaviDialogMc2();
    std::shared_ptr<stage::TextField> TextBox002;
    std::shared_ptr<stage::Clip> DialogBW;
    void onDialogfalse();

private:
    stage::Connection press_;
};

class DialogNaviMc : public stage::Clip {
public:
    explicit DialogNaviMc(app::AppRoot& root);
    ~DialogNaviMc() override;

    std::shared_ptr<guide::TitleBar> CloseBtn7;
    std::shared_ptr<stage::Clip> NaviBtn, NaviTestBtn;
    std::shared_ptr<stage::TextField> NaviStartBtn, NaviTastTf;
    std::shared_ptr<stage::TextField> TB01, TB02, TB03, TB04, TB05, TB08, TB10, TB11;
    std::shared_ptr<NaviDialogMc> progress;
    std::unique_ptr<stage::GeoSensor> geo;
    int GtCount = 0;
    // The conversion, which holds Lat, Long, LatMove, LongMove, the offset and the codes of this page.
    std::unique_ptr<GlobalMapping> mapping;

    // The test offset in degrees, north and east.
    static constexpr double kTestLat = 0.09548;
    static constexpr double kTestLong = 0.00411;
    static constexpr int kUpdateMs = 100;

    void onNavi();
    void onSim();
    void onGeoUpdate(const stage::GeoFix& fix);
    void doClose();

protected:
    void setUp() override;

private:
    void writeReadOuts();
    void writeAreas();
    void convert();
    void endRun();
    void stopListening();

    app::AppRoot& root_;
    stage::Connections returnBindings_;
    stage::Connections buttons_;
    stage::Connection updates_;
    AreaKind lastKind_ = AreaKind::Blank;
};

}  // namespace positioning
