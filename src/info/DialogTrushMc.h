#pragma once
// The rubbish-collection page: an index of the three collection areas, each with its districts and a
// button that slides the area's calendar in from the right. An open calendar zooms with a pinch and
// drags freely; the calendar Return resets it and slides it out. The index scrolls; the pages' Return
// closes the page. The index is Japanese in every language.

#include <array>
#include <memory>

#include "info/InfoPage.h"
#include "stage/Events.h"
#include "stage/Tween.h"

namespace guide {
class TitleBar;
}
namespace stage {
class FlickScroller;
class WebClient;
}  // namespace stage

namespace info {

class PictureBox;

// One area of the index: its title, its districts and the button to its calendar.
class flyerIndexMc : public stage::Clip {
public:
    flyerIndexMc();
    std::shared_ptr<stage::TextField> gomiAreaTitle;
    std::shared_ptr<stage::TextField> gomiAreaTextBox;
    std::shared_ptr<stage::Clip> InfoIndexBtn;
    static constexpr double kHeight = 330;
};

class flyer_cont_Mc_580 : public stage::Clip {
public:
    flyer_cont_Mc_580();
    std::array<std::shared_ptr<flyerIndexMc>, 3> flyerIndex;  // flyerIndex01 to flyerIndex03

protected:
    void setUp() override;
};

// A calendar: the picture box, which zooms and drags, over a backdrop that hides the index.
class flyerContMc : public stage::Clip {
public:
    explicit flyerContMc(stage::WebClient& web);
    std::shared_ptr<stage::Clip> MaskMc;
    std::shared_ptr<PictureBox> flyerBox01;
    stage::Clip& McName() const;

    void onZoom(const stage::GestureEvent& e);
    void boxStartMove(QPointF finger);
    void boxMove(QPointF finger);
    void MoveStop();

protected:
    void setUp() override;

private:
    stage::Connections bindings_;
    stage::Connection move_;
    QPointF grab_;
};

class DialogTrushMc : public InfoPage {
public:
    explicit DialogTrushMc(app::AppRoot& root);
    ~DialogTrushMc() override;

    std::shared_ptr<guide::TitleBar> titleBar;
    std::shared_ptr<stage::TextField> GuideTameTb;
    std::shared_ptr<flyer_cont_Mc_580> flyer_cont_Mc;
    std::shared_ptr<stage::Clip> MaskMc;
    std::array<std::shared_ptr<flyerContMc>, 3> McName;  // flyerCont01 to flyerCont03, areas A to C
    std::unique_ptr<stage::FlickScroller> scroller;

    int HomeX = 640;
    int CenterX = 0;
    double Fri = 1;
    unsigned MCNFnc = 0;
    std::array<bool, 3> Sw{};  // Sw1 to Sw3

    static constexpr int AreaUp = -220;
    static constexpr int AreaUpOffSet = AreaUp + 1;
    static constexpr int kBelow = 150;  // MaskMc's height 950 less the screen's 800
    // From the title bar's foot (y -260) down to the index's top where it opens.
    static constexpr double kBandAbove = 38;
    static constexpr double rub = 1.235;

    void onflyer(unsigned n);
    void gomiClose();
    void gomiCloseFnc(unsigned n);
    void onTwFi(unsigned n);
    void offGuide();

protected:
    void setUp() override;

private:
    stage::Connections bindings_;
    stage::Connection gomiClick_;
    std::array<bool, 3> closing_{};
    struct Slide {
        stage::TweenPtr tween;
        stage::Connection end;
    };
    std::array<Slide, 3> slides_;
};

}  // namespace info
