#include "dialogs/ListParts.h"

#include "art/IconBadge.h"
#include "art/Palette.h"
#include "stage/Shape.h"

namespace dialogs {

namespace {
constexpr double kBarWidth = 8;
constexpr double kThumbTop = 23;  // the thumb's top below its origin, where the track's top stands
const QColor kThumb(0x22, 0x38, 0x4A, 0xB0);
}  // namespace

std::shared_ptr<stage::Clip> makeBackdrop() {
    auto backdrop = stage::make<stage::Clip>("MaskMc");
    backdrop->addChild(stage::Shape::rect(QRectF(-290, -475, 580, 950), art::kPage));
    return backdrop;
}

GoTo::GoTo() {
    name = "ListEnd";
    // A hairline on either side of a small lantern, in the middle of the mark's upper half.
    addChild(stage::Shape::rect(QRectF(60, 30, 150, 1), art::kHairline));
    addChild(stage::Shape::rect(QRectF(270, 30, 150, 1), art::kHairline));
    // The town's mark, the lantern's character.
    auto lantern = art::IconBadge::lettered(QStringLiteral("灯"), 34, art::kLantern, art::kOnBar);
    lantern->setPos(240, 30);
    addChild(lantern);
    // The mark's own extent, which the list's bottom limit counts.
    addChild(stage::Shape::rect(QRectF(0, 0, 480, kHeight), Qt::transparent));
}

scroll_base_mc::scroll_base_mc() {
    name = "base_mc";
    addChild(stage::Shape::rect(QRectF(-kBarWidth / 2, 0, kBarWidth, kHeight), Qt::transparent, kBarWidth / 2,
                                QPen(art::kHairline, 1)));
    setMouseEnabled(false);
}

ListScroll_mc::ListScroll_mc() {
    name = "thumb_mc";
    addChild(
        stage::Shape::rect(QRectF(-kBarWidth / 2, kThumbTop, kBarWidth, kHeight), kThumb, kBarWidth / 2));
    setMouseEnabled(false);
}

}  // namespace dialogs
