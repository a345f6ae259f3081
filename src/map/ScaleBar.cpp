#include "map/ScaleBar.h"

#include <QPainter>

#include "art/Palette.h"
#include "stage/TextField.h"

namespace map {

namespace {
constexpr double kBarLength = 100 * kUnitsPerMetre;
constexpr double kBarHeight = 5;
constexpr double kNumberSize = 11;
constexpr double kPlatePadding = 3;
constexpr double kPlateRadius = 8;
}  // namespace

Timeline_613::Timeline_613() {
    ScaleNum = std::make_shared<stage::TextField>();
    ScaleNum->name = "ScaleNum";
    stage::TextFormat f;
    f.align = stage::Align::Center;
    f.size = kNumberSize;
    f.bold = true;
    f.color = art::kText;
    ScaleNum->setDefaultTextFormat(f);
    ScaleNum->setAutoSize(stage::AutoSize::Center);
    ScaleNum->setFilters({stage::GlowFilter{QColor(0xFF, 0xFF, 0xFF), 1, 3, 3, 4, 1}});
    addChild(ScaleNum);
}

void Timeline_613::setUp() {
    ScaleNum->setMouseEnabled(false);
}

mapScaleMc::mapScaleMc() {
    name = "ScaleMc01";
    // Only to be read: a finger on its plate takes hold of the map beneath, as anywhere else on the map.
    setMouseEnabled(false);
    ScaleNumBox0m = std::make_shared<Timeline_613>();
    ScaleNumBox0m->name = "ScaleNumBox0m";
    ScaleNumBox0m->setPos(0, -kBarHeight - 15);
    ScaleNumBox100m = std::make_shared<Timeline_613>();
    ScaleNumBox100m->name = "ScaleNumBox100m";
    ScaleNumBox100m->setPos(kBarLength, -kBarHeight - 15);
    addChild(ScaleNumBox0m);
    addChild(ScaleNumBox100m);
}

void mapScaleMc::setUp() {
    ScaleNumBox0m->ScaleNum->setText(QStringLiteral("0m"));
    ScaleNumBox100m->ScaleNum->setText(QStringLiteral("100m"));
    selfGeometryChanged();  // the plate fits the numbers
}

QRectF mapScaleMc::plate() const {
    QRectF r(0, -kBarHeight, kBarLength, kBarHeight);
    r |= ScaleNumBox0m->ScaleNum->bounds(this);
    r |= ScaleNumBox100m->ScaleNum->bounds(this);
    return r.adjusted(-kPlatePadding, -kPlatePadding, kPlatePadding, kPlatePadding);
}

QRectF mapScaleMc::selfBounds() const {
    return plate().adjusted(-1, -1, 1, 1);
}

void mapScaleMc::paintSelf(QPainter& painter) const {
    cache_.paint(painter, selfBounds(), [this](QPainter& p) { drawBar(p); });
}

void mapScaleMc::drawBar(QPainter& p) const {
    p.setRenderHint(QPainter::Antialiasing);
    // The plate: a flat card of the map's ground with a hairline edge.
    p.setPen(QPen(art::kHairline, 1));
    p.setBrush(art::kMapGround);
    p.drawRoundedRect(plate(), kPlateRadius, kPlateRadius);
    // A bar of two halves, ink and paper, with a white edge so that it reads on any part of the map.
    const QRectF bar(0, -kBarHeight, kBarLength, kBarHeight);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(Qt::white);
    p.drawRect(bar);
    p.setPen(Qt::NoPen);
    p.setBrush(art::kText);
    p.drawRect(QRectF(bar.left(), bar.top(), bar.width() / 2, bar.height()));
    p.setPen(QPen(art::kText, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(bar);
}

}  // namespace map
