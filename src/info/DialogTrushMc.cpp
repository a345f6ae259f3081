/*
 * Shows an index of areas and, over it, one calendar view for each area, parked to the right until
 * its button is clicked. onflyer slides a view in and swaps the pages' Return for the calendar's;
 * gomiClose slides it out, and onTwFi swaps the Returns back once the slide has ended. Sw lets one
 * calendar be open at a time and stays set until that end, while closing_ marks a slide out under
 * way. The views handle pinch and drag themselves, and the page resets their box on closing.
 */
#include "info/DialogTrushMc.h"

#include <cmath>

#include "app/AppRoot.h"
#include "app/MainButton.h"
#include "art/IconBadge.h"
#include "art/Palette.h"
#include "art/Type.h"
#include "dialogs/ListParts.h"
#include "guide/ListChrome.h"
#include "info/InfoData.h"
#include "info/PictureBoxes.h"
#include "map/MapZoom.h"
#include "stage/FlickScroller.h"
#include "stage/Shape.h"
#include "stage/Stage.h"

namespace info {

namespace {

// The order ties each picture to its area: entry i goes to McName[i], which the button of
// flyerIndex[i] opens. Reordering one list alone would show the wrong calendar.
const char* const kPictures[] = {"/vrel_alpha/zelk/photo_img/gomi_a.jpg",
                                 "/vrel_alpha/zelk/photo_img/gomi_b.jpg",
                                 "/vrel_alpha/zelk/photo_img/gomi_c.jpg"};
constexpr double kZoomTop = kPictureZoomTop;
constexpr double kIntroHeight = 64;

}  // namespace

flyerIndexMc::flyerIndexMc() {
    name = "flyerIndexMc";
    // The card is 310 high in a pitch of 330, which leaves a gap of 20 before the next one.
    addChild(stage::Shape::rect(QRectF(12, 0, 456, kHeight - 20), art::kCard, art::kRadius,
                                QPen(art::kHairline, 1)));
    auto badge = std::make_shared<art::IconBadge>(QStringLiteral("delete"), 48, art::kLiving, art::kOnBar);
    badge->setPos(56, 42);
    badge->setMouseEnabled(false);
    addChild(badge);
    gomiAreaTitle = pageText("gomiAreaTitle", QRectF(92, 24, 350, 38), art::kTitleSize, art::kText,
                             stage::Align::Left, true);
    addChild(gomiAreaTitle);
    gomiAreaTextBox = pageText("gomiAreaTextBox", QRectF(32, 80, 416, 150), art::kBodySize, art::kText,
                               stage::Align::Left, false, true);
    // A line of districts wraps between two names, never inside one.
    gomiAreaTextBox->setBreaksOnlyAfter(QStringLiteral("・、"));
    addChild(gomiAreaTextBox);
    InfoIndexBtn = stage::make<stage::Clip>("InfoIndexBtn");
    InfoIndexBtn->addChild(stage::Shape::rect(QRectF(32, 242, 416, 56), art::kLiving, art::kRadius));
    auto icon =
        std::make_shared<art::IconBadge>(QStringLiteral("calendar_month"), 36, art::kLiving, art::kOnBar);
    icon->setPos(132, 270);
    icon->setMouseEnabled(false);
    InfoIndexBtn->addChild(icon);
    auto caption = pageText("caption", QRectF(156, 256, 200, 28), art::kEntryNameSize - 2, art::kOnBar,
                            stage::Align::Left, true);
    caption->setText(QStringLiteral("カレンダーを見る"));
    caption->setMouseEnabled(false);
    InfoIndexBtn->addChild(caption);
    addChild(InfoIndexBtn);
}

flyer_cont_Mc_580::flyer_cont_Mc_580() {
    name = "flyer_cont_Mc";
    auto intro = pageText("intro", QRectF(24, 14, 432, 40), art::kCaptionSize, art::kSecondaryText,
                          stage::Align::Left, false, true);
    intro->setText(QStringLiteral("お住まいの地区を選ぶと、その地区のごみ収集日カレンダーを表示します。"));
    addChild(intro);
    for (std::size_t i = 0; i < flyerIndex.size(); ++i) {
        flyerIndex[i] = std::make_shared<flyerIndexMc>();
        flyerIndex[i]->name = "flyerIndex0" + std::to_string(i + 1);
        // The cards start below the intro text, which ends at y 54: they sit at 64, 394 and 724.
        flyerIndex[i]->setPos(0, kIntroHeight + flyerIndexMc::kHeight * static_cast<double>(i));
        addChild(flyerIndex[i]);
    }
}

void flyer_cont_Mc_580::setUp() {
    const auto& areas = rubbishAreas();
    // Stops at the shorter list; a card with no area data keeps its empty texts.
    for (std::size_t i = 0; i < flyerIndex.size() && i < areas.size(); ++i) {
        flyerIndex[i]->gomiAreaTitle->setText(areas[i].title);
        flyerIndex[i]->gomiAreaTextBox->setHtmlText(areas[i].districts);
    }
}

flyerContMc::flyerContMc(stage::WebClient& web) {
    name = "flyerContMc";
    // Below the top bar the view hides the index while it is open.
    MaskMc = stage::make<stage::Clip>("MaskMc");
    MaskMc->addChild(stage::Shape::rect(QRectF(-330, -336, 660, 746), art::kPage));
    auto hint = pageText("hint", QRectF(-220, 316, 440, 24), art::kHintSize, art::kSecondaryText,
                         stage::Align::Center);
    hint->setText(QStringLiteral("指2本で拡大・縮小、指1本で動かせます"));
    MaskMc->addChild(hint);
    addChild(MaskMc);
    flyerBox01 = std::make_shared<PictureBox>(BoxKind::kouhouBox_574, web);
    flyerBox01->name = "flyerBox01";
    addChild(flyerBox01);
}

stage::Clip& flyerContMc::McName() const {
    return *flyerBox01;
}

void flyerContMc::setUp() {
    bindings_ += flyerBox01->zoomed.connect([this](stage::GestureEvent& e) { onZoom(e); });
    bindings_ += flyerBox01->pressed.connect([this](stage::PointerEvent& e) { boxStartMove(e.stagePos); });
    bindings_ += flyerBox01->released.connect([this](stage::PointerEvent&) { MoveStop(); });
    // Leaving the box ends the drag just as lifting the finger does, so MoveStop can also run with
    // no drag under way.
    bindings_ += flyerBox01->out.connect([this](stage::PointerEvent&) { MoveStop(); });
}

void flyerContMc::onZoom(const stage::GestureEvent& e) {
    // The calendar takes one unguarded step before the four guarded ones.
    const double f = map::dampedPinchFactor(e.scaleX, e.scaleY);
    auto& box = *flyerBox01;
    // This step applies the factor whatever the scale has reached: 1 with a factor of 1.1 becomes
    // 1.1. kZoomTop is passed on to the guarded steps alone.
    box.setScale(box.scaleX() * f);
    zoomInGuardedSteps(box, f, kZoomTop);
}

void flyerContMc::boxStartMove(QPointF finger) {
    // The box keeps its offset to the finger, with no bounds.
    grab_ = finger - flyerBox01->pos();
    // Moves are followed from the press until MoveStop, through the view's own signal and not the
    // box's.
    move_ = moved.connect([this](stage::PointerEvent& e) { boxMove(e.stagePos); });
}

// A finger at (100, 50) on a box at (20, 10) gives a grab of (80, 40); moving it to (110, 50) puts
// the box at (30, 10), so the box never jumps to the finger.
void flyerContMc::boxMove(QPointF finger) {
    flyerBox01->setPos(finger - grab_);
}

void flyerContMc::MoveStop() {
    move_.disconnect();
}

DialogTrushMc::DialogTrushMc(app::AppRoot& root) : InfoPage(root, "DialogTrushMc") {
    addChild(pageGround());
    MaskMc = dialogs::makeBackdrop();
    MaskMc->name = "MaskMc";
    addChild(MaskMc);
    flyer_cont_Mc = std::make_shared<flyer_cont_Mc_580>();
    addChild(flyer_cont_Mc);
    titleBar = std::make_shared<guide::TitleBar>(guide::TitleBarKind::closeBtn6);
    titleBar->name = "CloseBtn";
    titleBar->setPos(0, -302);
    addChild(titleBar);
}

DialogTrushMc::~DialogTrushMc() = default;

void DialogTrushMc::setUp() {
    GuideTameTb = titleBar->GuideTameTb;
    GuideTameTb->setText(QStringLiteral("ごみ収集日カレンダー"));
    auto& web = root_.services().web;
    for (auto& view : McName) view = std::make_shared<flyerContMc>(web);
    HomeX = 640;
    CenterX = 0;
    Fri = 1;
    for (std::size_t i = 0; i < McName.size(); ++i) {
        McName[i]->name = "flyerCont0" + std::to_string(i + 1);
        // The view's backdrop reaches 330 to the left of its origin, so at 640 it starts at x 310,
        // beyond the index's right edge at 240.
        McName[i]->setPos(HomeX, 0);
    }
    // -222 is the title bar's foot at -260 plus kBandAbove's 38; a change to one needs the other
    // to follow.
    flyer_cont_Mc->setPos(-240, -222);
    for (auto& view : McName) addChild(view);
    for (std::size_t i = 0; i < McName.size(); ++i)
        McName[i]->flyerBox01->child->ImgUrl =
            root_.services().webAddress(QString::fromLatin1(kPictures[i])).toString();
    MaskMc->setPos(0, 0);
    MaskMc->setWidth(580);
    MaskMc->setHeight(950);
    for (unsigned n = 1; n <= 3; ++n) {
        bindings_ += flyer_cont_Mc->flyerIndex[n - 1]->InfoIndexBtn->clicked.connect(
            [this, n](stage::PointerEvent&) { onflyer(n); });
    }
    // This signal belongs to the root's clip and not to a child of the page, so offGuide has to
    // disconnect it by name.
    gomiClick_ = root_.gomiCloseMc->clicked.connect([this](stage::PointerEvent&) { gomiClose(); });

    // A ground under the whole index, from the title bar down, so that a press anywhere on it drags it;
    // the bottom limit counts the index alone.
    dialogs::groundColumn(*flyer_cont_Mc, kBandAbove);
    auto s = hubFormColumn(AreaUp, AreaUpOffSet, rub, [this] {
        // The ground adds the band to the measured height, so the band is taken off again. A
        // height of 1092.5 gives -(1092.5 - 38 - 150) = -904.5, cut to -904.
        return static_cast<int>(std::trunc(-(flyer_cont_Mc->height() - kBandAbove - kBelow)));
    });
    s.topSpringTo = AreaUp;
    scroller = std::make_unique<stage::FlickScroller>(*stage(), flyer_cont_Mc, s);
    bindReturn(GlowOn::Over, [this] { offGuide(); });
    coverAboveTitleBar();
}

void DialogTrushMc::onflyer(unsigned n) {
    // A calendar sliding out still counts as open, since its flag clears in onTwFi.
    if (Sw[0] || Sw[1] || Sw[2]) return;
    Sw[n - 1] = true;
    root_.listCloseMc->hide();
    root_.gomiCloseMc->show();
    MCNFnc = n;
    auto& view = McName[n - 1];
    // The slide in has no end handler, as nothing is left to do when it arrives.
    slides_[n - 1] = {stage()->tween(view, stage::prop::x(), view->x(), CenterX, Fri, stage::Ease::StrongOut),
                      {}};
}

void DialogTrushMc::gomiClose() {
    gomiCloseFnc(MCNFnc);
}

void DialogTrushMc::gomiCloseFnc(unsigned n) {
    // MCNFnc is 0 until a calendar has been opened, and n - 1 would then index outside the arrays.
    if (n < 1 || n > 3) return;
    // A second press while the calendar slides out does nothing: its end would show the pages' Return a
    // second time, later, over the hub's own.
    if (closing_[n - 1]) return;
    closing_[n - 1] = true;
    auto& view = McName[n - 1];
    // Zoom and drag are undone before the slide, so the calendar opens at its plain size and place
    // next time.
    view->flyerBox01->setScale(1);
    view->flyerBox01->setPos(0, 0);
    // Starts from where the view stands: closed halfway in at x 200, it runs from 200 to 640.
    Slide slide{stage()->tween(view, stage::prop::x(), view->x(), HomeX, Fri, stage::Ease::StrongOut), {}};
    slide.end = slide.tween->finished.connect([this, n] { onTwFi(n); });
    slides_[n - 1] = std::move(slide);
}

void DialogTrushMc::onTwFi(unsigned n) {
    Sw[n - 1] = false;
    closing_[n - 1] = false;
    root_.gomiCloseMc->hide();
    root_.listCloseMc->show();
}

void DialogTrushMc::offGuide() {
    releaseReturn();
    showHub();
    gomiClick_.disconnect();
    bindings_.clear();
    // Comes last, because the parent may hold the last reference to the page; no member may be
    // touched after it.
    removeFromParent();
}

}  // namespace info
