#include "dialogs/ListParts.h"

#include <algorithm>

#include "art/IconBadge.h"
#include "art/Palette.h"
#include "stage/Shape.h"
#include "stage/Stage.h"

namespace dialogs {

namespace {
constexpr double kBarWidth = 8;
constexpr double kThumbTop = 23;  // the thumb's top below its origin, where the track's top stands
const QColor kThumb(0x22, 0x38, 0x4A, 0xB0);
}  // namespace

std::shared_ptr<stage::Clip> makeBackdrop() {
    auto backdrop = stage::make<stage::Clip>("MaskMc");
    // Clear: the page ground beneath paints the page's colour over the whole screen already, and a
    // second full-screen fill would cost every frame of a scrolling list.
    backdrop->addChild(stage::Shape::rect(QRectF(-290, -475, 580, 950), Qt::transparent));
    return backdrop;
}

std::shared_ptr<stage::Shape> makePageGround() {
    // The whole drawable width of the stage and a little more, so that nothing beneath needs drawing.
    return stage::Shape::rect(QRectF(-330, -410, 660, 1300), art::kPage);
}

void groundColumn(stage::Clip& column, double above, double clearAbove) {
    // From the column's origin, where it meets its title bar at the opening, to its rows' foot, and
    // across the stage's whole width (the columns stand at its left edge), so that nothing beneath shows
    // beside the rows.
    const QRectF rows = column.bounds(&column);
    const double top = std::min(0.0, rows.top()) - above;
    auto ground = stage::Shape::rect(QRectF(0, top, stage::Stage::kWidth, rows.bottom() - top), art::kPage);
    ground->name = "columnGround";
    column.addChildAt(ground, 0);
    if (clearAbove > 0) {
        auto band = stage::Shape::rect(QRectF(0, top - clearAbove, stage::Stage::kWidth, clearAbove),
                                       Qt::transparent);
        band->name = "columnBandAbove";
        column.addChildAt(band, 0);
    }
}

GoTo::GoTo(double height) {
    name = "ListEnd";
    // A hairline on either side of a small lantern near the top, which stays on the screen at the bottom
    // rest.
    addChild(stage::Shape::rect(QRectF(60, 14, 150, 1), art::kHairline));
    addChild(stage::Shape::rect(QRectF(270, 14, 150, 1), art::kHairline));
    // The town's mark, the lantern's character.
    auto lantern = art::IconBadge::lettered(QStringLiteral("灯"), 34, art::kLantern, art::kOnBar);
    lantern->setPos(240, 14);
    addChild(lantern);
    // The mark's own extent, which the list's bottom limit counts.
    addChild(stage::Shape::rect(QRectF(0, 0, 480, height), Qt::transparent));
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
