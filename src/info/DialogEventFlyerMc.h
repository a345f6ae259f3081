#pragma once
// The event-flyer viewer: the town's flyers as pages in a column that drags and flings on both axes and
// zooms with a pinch, a strip of thumbnails near the foot of the screen that jumps to a flyer on a click
// and slides on a swipe, a go-top button below the last flyer, and two top-bar buttons of its own: the
// zoom reset and the strip's hide and show. Its texts are Japanese in every language.

#include <array>
#include <memory>
#include <vector>

#include "info/InfoPage.h"
#include "info/PictureBoxes.h"
#include "stage/Events.h"
#include "stage/Tween.h"

namespace stage {
class FlickScroller;
class WebClient;
}  // namespace stage

namespace info {

class PictureBox;

// A flyer page and a thumbnail: the picture box under its fixed name.
class kouhouContMc : public stage::Clip {
public:
    explicit kouhouContMc(stage::WebClient& web);
    std::shared_ptr<PictureBox> kouhouImgBox;
};

class kouhouSumMc : public stage::Clip {
public:
    explicit kouhouSumMc(stage::WebClient& web);
    std::shared_ptr<PictureBox> kouhouImgBox;
};

class goToTop : public stage::Clip {
public:
    goToTop();
    std::shared_ptr<stage::TextField> goTopTB;
    static constexpr double kHeight = 64;

protected:
    void setUp() override;
};

// The page box: the pinch's target, holding the column of flyers.
class Timeline_540 : public stage::Clip {
public:
    Timeline_540(app::AppRoot& root);
    ~Timeline_540() override;

    std::shared_ptr<stage::Clip> MaskMc;  // the backing; its height sets the bottom limit
    std::shared_ptr<stage::Clip> McName;  // the column
    std::shared_ptr<goToTop> goTop;
    std::array<std::shared_ptr<kouhouContMc>, 2> kouhou;  // kouhou1, kouhou2
    std::unique_ptr<stage::FlickScroller> scroller;

    static constexpr int AreaUp = -20;
    static constexpr int AreaUpOffSet = -19;
    static constexpr int AreaLeft = 400;
    static constexpr int AreaLeftOffSet = 402;
    static constexpr int AreaRight = -400;
    static constexpr int AreaRightOffSet = -400;
    static constexpr double rub = 1.923;
    static constexpr double kPagePitch = 700;
    int AreaDown = 0;
    int AreaDownOffSet = 0;

    void kouhouGoTop();

protected:
    void setUp() override;

private:
    void kouhouboxInit();
    app::AppRoot& root_;
    stage::Connection goTopRelease_;
    stage::TweenPtr goTopTween_;
};

// The thumbnail strip.
class Timeline_542 : public stage::Clip {
public:
    Timeline_542(app::AppRoot& root);
    ~Timeline_542() override;

    std::shared_ptr<stage::Clip> McBox;                   // the slide box, the swipe's target
    std::shared_ptr<stage::Clip> McName;                  // the thumbnail row
    std::vector<std::shared_ptr<kouhouSumMc>> kouhouSum;  // kouhouSum1, kouhouSum2
    double Renum = 1;
    int Rx = -701;
    int currentGalleryItem = 1;
    int totalGalleryItems = 7;
    int slideCounter = 0;
    Timeline_540* BoxName = nullptr;  // the page box beside the strip, bound at the set-up
    static constexpr double kHeight = 124;
    static constexpr double kSlideStep = 400;
    static constexpr double kFrameStep = 40;

    void onSumClick(int n);
    void fl_SwipeToGoToNextPreviousFrame(int direction);
    void slideLeft();
    void slideRight();
    void archive_Img_Change();
    // Where the slide box rests for the present gallery position.
    double galleryX() const;

protected:
    void setUp() override;

private:
    void catalogMakeInit();
    void moveGallery();
    app::AppRoot& root_;
    stage::Connections bindings_;
    stage::Connection mover_;
    stage::TweenPtr jump_;
};

// The month archive's folder grid. Nothing opens it; folder 1 re-addresses the first thumbnail of the
// strip that holds it, and the other folders do nothing.
class kouhouArchiveListMc : public stage::Clip {
public:
    kouhouArchiveListMc();
    std::array<std::shared_ptr<stage::Clip>, 12> folder;  // folder1 to folder12
    void do_Folder_Open(int k);

protected:
    void setUp() override;

private:
    stage::Connections bindings_;
};

class DialogEventFlyerMc : public InfoPage {
public:
    explicit DialogEventFlyerMc(app::AppRoot& root);
    ~DialogEventFlyerMc() override;

    std::shared_ptr<Timeline_540> BoxName;
    std::shared_ptr<Timeline_542> SumList;
    bool sumListUse = false;
    int StageHeightHarf = 400;
    static constexpr double kStripShift = 128;
    static constexpr double kZoomTop = kPictureZoomTop;

    void onZoom(const stage::GestureEvent& e);
    void kouhouZoomReset();
    void FlyerSumListMove();
    void offGuide();

protected:
    void setUp() override;

private:
    stage::Connections buttonBindings_;
    stage::Connection zoom_;
    // The strip's place, and whether the last press asked for it moved down.
    double stripHome_ = 0;
    bool stripDown_ = false;
    std::vector<std::pair<stage::TweenPtr, stage::Connection>> stripMoves_;
    std::vector<stage::TweenPtr> resets_;
};

}  // namespace info
