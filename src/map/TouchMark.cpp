/*
 * Draws a round mark that fades and removes itself. Once on a stage, setUp ties doAlpha to the
 * frame signal; each frame lowers visibleNum and copies it to the alpha, until the threshold ends
 * the connection and the clip leaves its parent.
 */
#include "map/TouchMark.h"

#include <QPainterPath>

#include "art/Palette.h"
#include "stage/Shape.h"
#include "stage/Stage.h"

namespace map {

AddressTouchMarkMc::AddressTouchMarkMc() {
    name = "AddressTouchMarkMc";
    QPainterPath base;
    base.addEllipse(QPointF(0, 0), 16, 16);
    auto baseMc = std::make_shared<stage::Shape>(base, QBrush(QColor(0xF2, 0xA3, 0x3A, 0x50)));
    baseMc->name = "TouchMarkBaseMc";
    QPainterPath ring;
    ring.addEllipse(QPointF(0, 0), 6, 6);
    auto markMc = std::make_shared<stage::Shape>(ring, QBrush(art::kLantern), QPen(Qt::white, 2));
    markMc->name = "TouchMarkMc";
    addChild(baseMc);
    addChild(markMc);
}

void AddressTouchMarkMc::setUp() {
    for (const auto& c : children()) c->setMouseEnabled(false);
    visibleNum = 1;
    if (stage::Stage* s = stage()) tick_ = s->enterFrame.connect([this] { doAlpha(); });
}

void AddressTouchMarkMc::doAlpha() {
    if (visibleNum <= kGoneAt) {
        tick_.disconnect();
        // The parent may hold the last reference, so this one keeps the clip alive until
        // removeFromParent returns.
        auto keep = shared_from_this();
        removeFromParent();
        return;
    }
    visibleNum -= kFadeStep;
    setAlpha(visibleNum);
}

}  // namespace map
