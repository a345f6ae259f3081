/*
 * Shows a full-screen picture with the logo and the maker's mark, then takes itself off the stage.
 * The constructor builds the children, setUp starts a one-shot timer of kShowSeconds, and onTimer
 * ends the display.
 */
#include "app/StartMc.h"

#include "app/zelkLogoMc.h"
#include "art/Palette.h"
#include "stage/Shape.h"
#include "stage/Stage.h"
#include "stage/SvgPicture.h"

namespace app {

namespace {
// The splash stands at the stage centre; its picture fills the 480 x 800 design and the backdrop the
// bands beside it.
const QRectF kWholeScreen(-320, -400, 640, 800);
// Half the design's size, 480 by 800, which centres the picture and leaves a band of 80 on each
// side.
constexpr QPointF kPictureAt(-240, -400);
constexpr QPointF kLogoAt(0, -20);
constexpr double kLogoScale = 1.5;
constexpr QPointF kMakerMarkAt(0, 330);
}  // namespace

StartMc::StartMc() {
    name = "StartMc";
    backdrop_ = stage::Shape::rect(kWholeScreen, art::kPage);
    picture_ = std::make_shared<stage::SvgPicture>(QStringLiteral(":/art/splash/background.svg"));
    picture_->setPos(kPictureAt);
    TitleMc = std::make_shared<TitleMc_501>();
    TitleMc->name = "TitleMc";
    TitleMc->setPos(kLogoAt);
    TitleMc->setScale(kLogoScale);
    Tarnisk_logo = std::make_shared<stage::SvgPicture>(QStringLiteral(":/art/logo/maker_mark.svg"));
    Tarnisk_logo->name = "Tarnisk_logo";
    Tarnisk_logo->setPos(kMakerMarkAt);
    addChild(backdrop_);
    addChild(picture_);
    addChild(TitleMc);
    addChild(Tarnisk_logo);
    TitleMc->setMouseEnabled(false);
}

StartMc::~StartMc() = default;

void StartMc::setUp() {
    // The timer belongs to the stage; without one none is started, and the splash does not close
    // by itself.
    if (stage::Stage* s = stage()) {
        my_timer = s->singleShot(kShowSeconds, [this] { onTimer(); });
    }
}

void StartMc::onTimer() {
    // Holds the splash until the method returns, as its parent may be the last owner.
    auto keep = shared_from_this();
    removeFromParent();
}

}  // namespace app
