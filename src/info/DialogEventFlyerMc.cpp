#include "info/DialogEventFlyerMc.h"

#include <cmath>

#include "app/AppRoot.h"
#include "app/DescriptionMc.h"
#include "app/MainButton.h"
#include "art/IconBadge.h"
#include "art/Palette.h"
#include "art/Type.h"
#include "info/PictureBoxes.h"
#include "map/MapZoom.h"
#include "stage/FlickScroller.h"
#include "stage/Shape.h"
#include "stage/Stage.h"
#include "stage/SvgPicture.h"

namespace info {

namespace {

// What the strip's thumbnails do, beside them. Like every text of the page it is Japanese in every
// display language: the flyers themselves are.
const QString kStripHint = QStringLiteral("チラシを押すとそのページへ<br>左右になぞると一覧が動きます");

const QString kBase = QStringLiteral("/vrel_alpha/zelk/pdf/");
constexpr int kFlyers = 2;
// The page box stands just below the top bar; its backing is as tall as puts the go-top button above
// the strip when the column rests at its bottom.
constexpr QPointF kPageBoxAt(0, -310);
constexpr double kBackingHeight = 1379;
constexpr double kPictureCentre = 270;  // a flyer's centre below its page's origin
constexpr double kThumbOffset = 61;     // a thumbnail's centre right of its origin, before its scale
constexpr double kGoTopY = Timeline_540::kPagePitch * (kFlyers - 1) + 552;
// Where the column opens, below its place at the top.
constexpr double kColumnOpensAt = 70;
// How far the column's ground reaches either side of its centre: the screen's half width, the farther
// sideways rest and the 80 that the column's clip shows beyond the screen's edge, so that a press
// anywhere on the column's part of the screen drags it whichever side it rests at.
constexpr double kGroundReach = 240 + Timeline_540::AreaLeftOffSet + 80;

QString flyerAddress(app::AppRoot& root, const char* folder, int n) {
    return root.services()
        .webAddress(kBase + QLatin1String(folder) + QStringLiteral("DizevAziz%1.jpg").arg(n))
        .toString();
}

}  // namespace

kouhouContMc::kouhouContMc(stage::WebClient& web) {
    name = "kouhouContMc";
    kouhouImgBox = std::make_shared<PictureBox>(BoxKind::kouhouImgBox_578, web);
    kouhouImgBox->name = "kouhouImgBox";
    kouhouImgBox->setPos(0, kPictureCentre);
    addChild(kouhouImgBox);
}

kouhouSumMc::kouhouSumMc(stage::WebClient& web) {
    name = "kouhouSumMc";
    kouhouImgBox = std::make_shared<PictureBox>(BoxKind::kouhouSumBox_588, web);
    kouhouImgBox->name = "kouhouImgBox";
    // The picture stands right of the thumbnail's origin, so that the first lies whole on the screen.
    kouhouImgBox->setPos(kThumbOffset, 0);
    addChild(kouhouImgBox);
}

goToTop::goToTop() {
    name = "goToTop";
    addChild(stage::Shape::rect(QRectF(-110, 0, 220, kHeight - 12), art::kEvents, art::kRadius));
    auto arrow =
        std::make_shared<art::IconBadge>(QStringLiteral("arrow_upward"), 36, art::kEvents, art::kOnBar);
    arrow->setPos(-70, (kHeight - 12) / 2);
    arrow->setMouseEnabled(false);
    addChild(arrow);
    goTopTB = pageText("goTopTB", QRectF(-48, 12, 140, 28), art::kEntryNameSize - 2, art::kOnBar,
                       stage::Align::Left, true);
    goTopTB->setMouseEnabled(false);
    addChild(goTopTB);
}

void goToTop::setUp() {
    goTopTB->setText(QStringLiteral("上に戻る"));
}

Timeline_540::Timeline_540(app::AppRoot& root) : root_(root) {
    name = "BoxName";
    MaskMc = stage::make<stage::Clip>("MaskMc");
    MaskMc->addChild(stage::Shape::rect(QRectF(-240, 0, 480, kBackingHeight), art::kPage));
    addChild(MaskMc);
}

Timeline_540::~Timeline_540() = default;

void Timeline_540::setUp() {
    McName = stage::make<stage::Clip>("McName");
    McName->setPos(0, kColumnOpensAt);
    // The column shows inside the map's rectangle of the screen, from 80 beyond either side.
    McName->setMask(stage::Shape::rect(QRectF(-80, 0, 640, 800), art::kPage));
    addChild(McName);
    auto& web = root_.services().web;
    for (auto& page : kouhou) page = std::make_shared<kouhouContMc>(web);
    goTop = std::make_shared<goToTop>();
    goTop->name = "goTop";
    goTop->setPos(0, kGoTopY);
    McName->addChild(goTop);
    goTopRelease_ = goTop->released.connect([this](stage::PointerEvent&) { kouhouGoTop(); });
    kouhouboxInit();
    // The column ends at the go-top button's foot. Its height is taken from there, not measured: until
    // their boxes' set-ups scale them, the loaders stand at their full size and reach far beyond the
    // flyers they will show, which would leave the column an empty stretch under the button.
    const double columnHeight = goTop->y() + goToTop::kHeight;
    // A clear ground under the flyers takes the presses between, beside and (where the column opens)
    // above them.
    auto ground = stage::Shape::rect(
        QRectF(-kGroundReach, -kColumnOpensAt, 2 * kGroundReach, columnHeight + kColumnOpensAt),
        Qt::transparent);
    ground->name = "columnGround";
    McName->addChildAt(ground, 0);

    AreaDown = static_cast<int>(std::trunc(-(columnHeight - (std::trunc(MaskMc->height()) - 800))));
    AreaDownOffSet = AreaDown + 1;
    stage::FlickScroller::Settings s;
    s.x = {true, AreaRight, AreaLeft, AreaRightOffSet, AreaLeftOffSet};
    s.y = {true, AreaDown, AreaUp, AreaDownOffSet, AreaUpOffSet};
    s.rub = rub;
    s.form = stage::FlickScroller::Form::Dialog;
    scroller = std::make_unique<stage::FlickScroller>(*stage(), McName, s);
}

void Timeline_540::kouhouboxInit() {
    for (int n = 1; n <= kFlyers; ++n) {
        auto& page = kouhou[static_cast<std::size_t>(n - 1)];
        page->name = "kouhou" + std::to_string(n);
        page->setPos(0, kPagePitch * (n - 1));
        McName->addChild(page);
        page->kouhouImgBox->child->ImgUrl = flyerAddress(root_, "event/", n);
    }
}

void Timeline_540::kouhouGoTop() {
    goTopTween_ = stage()->tween(McName, stage::prop::y(), McName->y(), 40, 2.0, stage::Ease::StrongOut);
}

Timeline_542::Timeline_542(app::AppRoot& root) : root_(root) {
    name = "SumList";
    addChild(stage::Shape::rect(QRectF(-240, -kHeight / 2, 480, kHeight), art::kBar));
    auto hint = pageText("hint", QRectF(20, -22, 206, 44), art::kHintSize, art::kOnBar, stage::Align::Right,
                         false, true);
    hint->setHtmlText(kStripHint);
    hint->setMouseEnabled(false);
    addChild(hint);
}

Timeline_542::~Timeline_542() = default;

void Timeline_542::setUp() {
    McBox = stage::make<stage::Clip>("McBox");
    McBox->setPos(-200, 0);
    // A backing under every place the row can slide to, so that a swipe can bring it back from any.
    auto backing = stage::Shape::rect(QRectF(-40, -kHeight / 2, 2880, kHeight), QColor(0x22, 0x38, 0x4A, 1));
    McBox->addChild(backing);
    McName = stage::make<stage::Clip>("McName");
    McName->setPos(0, 0);
    McBox->addChild(McName);
    addChild(McBox);
    catalogMakeInit();
    for (int n = 1; n <= static_cast<int>(kouhouSum.size()); ++n) {
        bindings_ += kouhouSum[static_cast<std::size_t>(n - 1)]->clicked.connect(
            [this, n](stage::PointerEvent&) { onSumClick(n); });
    }
    Renum = 1;
    Rx = -701;
    if (auto* viewer = dynamic_cast<DialogEventFlyerMc*>(parent())) BoxName = viewer->BoxName.get();
    currentGalleryItem = 1;
    totalGalleryItems = 7;
    bindings_ +=
        McBox->swiped.connect([this](stage::GestureEvent& e) { fl_SwipeToGoToNextPreviousFrame(e.offsetX); });
    slideCounter = 0;
}

void Timeline_542::catalogMakeInit() {
    auto& web = root_.services().web;
    for (int n = 1; n <= kFlyers; ++n) {
        auto thumb = std::make_shared<kouhouSumMc>(web);
        thumb->name = "kouhouSum" + std::to_string(n);
        thumb->setPos(103 * (n - 1), 0);
        thumb->setScale(0.4);
        McName->addChild(thumb);
        thumb->kouhouImgBox->child->ImgUrl = flyerAddress(root_, "event/eventsum/", n);
        kouhouSum.push_back(std::move(thumb));
    }
}

void Timeline_542::onSumClick(int n) {
    if (!BoxName || n < 1 || n > 26) return;
    auto& column = *BoxName->McName;
    column.setX(0);
    BoxName->setScale(1);
    jump_ = stage()->tween(BoxName->McName, stage::prop::y(), column.y(), Rx * (n - 1), Renum,
                           stage::Ease::StrongOut);
}

void Timeline_542::fl_SwipeToGoToNextPreviousFrame(int direction) {
    if (direction == 1 && currentGalleryItem > 1) {
        --currentGalleryItem;
        slideRight();
    } else if (direction == -1 && currentGalleryItem < totalGalleryItems) {
        ++currentGalleryItem;
        slideLeft();
    }
}

double Timeline_542::galleryX() const {
    return -200 - kSlideStep * (currentGalleryItem - 1);
}

// One mover serves both directions: it steps the slide box 40 a frame towards the place of the present
// gallery position, so that swipes during a slide always end with the row where its position says.
void Timeline_542::slideLeft() {
    moveGallery();
}

void Timeline_542::slideRight() {
    moveGallery();
}

void Timeline_542::moveGallery() {
    if (mover_.connected()) return;
    mover_ = stage()->enterFrame.connect([this] {
        const double target = galleryX();
        const double gap = target - McBox->x();
        if (std::abs(gap) <= kFrameStep) {
            McBox->setX(target);
            slideCounter = 0;
            mover_.disconnect();
            return;
        }
        McBox->setX(McBox->x() + (gap > 0 ? kFrameStep : -kFrameStep));
        ++slideCounter;
    });
}

void Timeline_542::archive_Img_Change() {
    if (kouhouSum.empty()) return;
    auto& first = *kouhouSum.front();
    first.removeFromParent();
    first.kouhouImgBox->child->ImgUrl =
        root_.services().webAddress(kBase + QStringLiteral("m10/m10sum/kouhou1.jpg")).toString();
}

kouhouArchiveListMc::kouhouArchiveListMc() {
    name = "kouhouArchiveListMc";
    for (std::size_t k = 0; k < folder.size(); ++k) {
        folder[k] = stage::make<stage::Clip>("folder" + std::to_string(k + 1));
        auto icon = std::make_shared<art::IconBadge>(QStringLiteral("folder"), 64, art::kEvents, art::kOnBar);
        icon->setMouseEnabled(false);
        folder[k]->addChild(icon);
        addChild(folder[k]);
    }
}

void kouhouArchiveListMc::setUp() {
    const double columns[] = {54, 144, 236, 326};
    const double rows[] = {-380, -270, -164};
    for (int k = 1; k <= 12; ++k) {
        auto& f = *folder[static_cast<std::size_t>(k - 1)];
        f.setPos(columns[(k - 1) % 4], rows[(k - 1) / 4]);
        bindings_ += f.clicked.connect([this, k](stage::PointerEvent&) { do_Folder_Open(k); });
    }
}

void kouhouArchiveListMc::do_Folder_Open(int k) {
    // Only the first folder has an issue behind it; the sixth once named a member that does not exist.
    if (k != 1) return;
    stage::Clip* strip = parent() && parent()->parent() ? parent()->parent()->parent() : nullptr;
    if (auto* s = dynamic_cast<Timeline_542*>(strip)) s->archive_Img_Change();
}

DialogEventFlyerMc::DialogEventFlyerMc(app::AppRoot& root) : InfoPage(root, "DialogEventFlyerMc") {
    addChild(pageGround());
    BoxName = std::make_shared<Timeline_540>(root);
    BoxName->setPos(kPageBoxAt);
    addChild(BoxName);
    SumList = std::make_shared<Timeline_542>(root);
    addChild(SumList);
}

DialogEventFlyerMc::~DialogEventFlyerMc() = default;

void DialogEventFlyerMc::setUp() {
    // The page box's set-up runs before the strip's, which binds the column.
    BoxName->runSetUp();
    StageHeightHarf = static_cast<int>(stage::Stage::kHeight / 2);
    SumList->setPos(0, StageHeightHarf - Timeline_542::kHeight / 2);
    stripHome_ = SumList->y();
    zoom_ = BoxName->zoomed.connect([this](stage::GestureEvent& e) { onZoom(e); });
    auto& zoomReset = *root_.MainBtn07;
    auto& listButton = *root_.MainBtn08;
    zoomReset.glow().hide();
    listButton.glow().hide();
    bindReturn(GlowOn::RollOver, [this] { offGuide(); });
    buttonBindings_ +=
        zoomReset.rollOver.connect([this](stage::PointerEvent&) { root_.MainBtn07->glow().show(); });
    buttonBindings_ +=
        zoomReset.rollOut.connect([this](stage::PointerEvent&) { root_.MainBtn07->glow().hide(); });
    buttonBindings_ += zoomReset.released.connect([this](stage::PointerEvent&) { kouhouZoomReset(); });
    buttonBindings_ +=
        listButton.rollOver.connect([this](stage::PointerEvent&) { root_.MainBtn08->glow().show(); });
    buttonBindings_ +=
        listButton.rollOut.connect([this](stage::PointerEvent&) { root_.MainBtn08->glow().hide(); });
    buttonBindings_ += listButton.released.connect([this](stage::PointerEvent&) { FlyerSumListMove(); });
}

void DialogEventFlyerMc::onZoom(const stage::GestureEvent& e) {
    zoomInGuardedSteps(*BoxName, map::dampedPinchFactor(e.scaleX, e.scaleY), kZoomTop);
}

void DialogEventFlyerMc::kouhouZoomReset() {
    root_.MainBtn07->glow().hide();
    std::erase_if(resets_, [](const stage::TweenPtr& t) { return !t->running(); });
    resets_.push_back(
        stage()->tween(BoxName, stage::prop::scale(), BoxName->scaleX(), 1, 1.0, stage::Ease::StrongOut));
    resets_.push_back(stage()->tween(BoxName->McName, stage::prop::x(), BoxName->McName->x(), 0, 1.0,
                                     stage::Ease::StrongOut));
}

void DialogEventFlyerMc::FlyerSumListMove() {
    root_.MainBtn08->glow().hide();
    // Each press asks for the other place than the last press did, and the move goes there from wherever
    // the strip is, so quick presses can never leave it between its two places or out of step with the
    // button's label.
    stripDown_ = !stripDown_;
    root_.MainBtn08->setLabel(stripDown_ ? QStringLiteral("リスト<br>を戻す")
                                         : QStringLiteral("リスト<br>を隠す"));
    for (auto& [tween, end] : stripMoves_) tween->stop();
    stripMoves_.clear();
    const double target = stripHome_ + (stripDown_ ? kStripShift : 0);
    auto tween = stage()->tween(SumList, stage::prop::y(), SumList->y(), target, 0.5, stage::Ease::StrongOut);
    auto end = tween->finished.connect([this, down = stripDown_] { sumListUse = down; });
    stripMoves_.emplace_back(std::move(tween), std::move(end));
}

void DialogEventFlyerMc::offGuide() {
    releaseReturn();
    showHub();
    root_.Description2_Mc->show();
    root_.MainBtn07->glow().hide();
    root_.MainBtn08->glow().hide();
    root_.MainBtn07->hide();
    root_.MainBtn08->hide();
    buttonBindings_.clear();
    zoom_.disconnect();
    removeFromParent();
}

}  // namespace info
