/*
 * Builds the parts of a scrolling column page and turns their measured heights into scroll limits.
 * A page must have its rows and ground in before measureLimits, and call that before
 * scrollSettings, which reads the limits as they stand. The callbacks in those settings show and
 * hide the scrollbar and place its thumb through SlideMove.
 */
#include "info/ColumnPage.h"

#include <algorithm>
#include <cmath>

#include "art/Palette.h"
#include "dialogs/ListParts.h"
#include "stage/Shape.h"

namespace info {

namespace {
constexpr QPointF kContentAt(-240, -222);
}  // namespace

ColumnPage::ColumnPage(app::AppRoot& root, const char* className, double friction)
    : InfoPage(root, className), rub(friction) {}

ColumnPage::~ColumnPage() = default;

void ColumnPage::addColumn() {
    McName = stage::make<stage::Clip>("McName");
    McName->setPos(kContentAt);
    addChild(McName);
    McName->setMask(stage::Shape::rect(QRectF(0, 0, 640, 800), art::kPage));
}

void ColumnPage::addScrollbar() {
    thumb_mc = std::make_shared<dialogs::ListScroll_mc>();
    thumb_mc->setPos(scrollSetX, scrollSetY);
    thumb_mc->hide();
    addChild(thumb_mc);
    base_mc = std::make_shared<dialogs::scroll_base_mc>();
    base_mc->setPos(scrollSetX, scrollSetY);
    base_mc->hide();
    addChild(base_mc);
}

void ColumnPage::addGround() {
    dialogs::groundColumn(*McName, kBandAboveColumn);
}

int ColumnPage::bottomLimit() const {
    return static_cast<int>(std::trunc(-(McName->height() - kBandAboveColumn - FacterNum)));
}

// FacterNum must be set before bottomLimit reads it. With a backdrop 800 high and a column
// measuring 1238 with its ground, FacterNum is 400 and AreaDown is -(1238 - 38 - 400) = -800.
void ColumnPage::measureLimits() {
    MaskH = static_cast<int>(MaskMc->height());
    FacterNum = MaskH + AreaNum;
    AreaDown = bottomLimit();
    AreaDownOffSet = AreaDown + 1;
}

stage::FlickScroller::Settings ColumnPage::scrollSettings(stage::FlickScroller::Form form) {
    stage::FlickScroller::Settings s;
    s.y = {true, AreaDown, AreaUp, AreaDownOffSet, AreaUpOffSet};
    s.rub = rub;
    s.form = form;
    s.showScrollbar = [this] {
        thumb_mc->show();
        base_mc->show();
    };
    s.updateScrollbar = [this] { SlideMove(); };
    s.hideScrollbar = [this] {
        thumb_mc->hide();
        base_mc->hide();
    };
    return s;
}

void ColumnPage::SlideMove() {
    // The thumb runs down its track as the column runs from its top rest to its bottom rest.
    const double span = AreaUpOffSet - AreaDownOffSet;
    // A column too short to scroll leaves no positive span to divide by, so its thumb stays at the
    // top. With rests at -219 and -799, a column at -509 gives 290 / 580 = 0.5.
    const double percentY = span > 0 ? std::clamp((AreaUpOffSet - McName->y()) / span, 0.0, 1.0) : 0.0;
    const double f = std::floor(percentY * 10000) / 10000;
    const double rangeH = base_mc->height() - thumb_mc->height();
    thumb_mc->setY(rangeH * f - Oft);
}

void ColumnPage::offGuide() {
    releaseReturn();
    showHub();
    bindings_.clear();
    removeFromParent();
}

}  // namespace info
