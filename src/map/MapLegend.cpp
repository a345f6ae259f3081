/*
 * Draws a compass rose around the clip's origin and, beside it, a panel that explains the map's
 * colours. Painting goes through the drawing cache, which is given the bounds and a callback to
 * the drawing code. The north angle turns only the rose; the panel stays upright, its rows filled
 * from one table.
 */
#include "map/MapLegend.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <array>

#include "art/Palette.h"

namespace map {

namespace {

// The legend stands to the right of and below its anchor, which the compass rose marks.
constexpr double kRoseRadius = 46;
// Spans x 70 to 370 and y -58 to 118, sized for eight rows: the last swatch runs from y 94 to 108,
// so a ninth would cross the bottom edge.
const QRectF kPanel(70, -58, 300, 176);

struct Key {
    const char* words;
    QColor fill;
    QColor outline;
    bool line;
};

// The fills repeat those that styleFor in MapPicture.cpp gives block, park, wood, field, river,
// mainroad, street and rail. Nothing links the two, so a colour changed there must be changed here
// too.
const std::array<Key, 8> kKeys{{
    {"市街地 Town blocks", QColor(0xE9, 0xE3, 0xD4), QColor(0xD6, 0xCD, 0xBB), false},
    {"公園 Park", QColor(0xC9, 0xE2, 0xB3), QColor(0xB3, 0xD2, 0x9A), false},
    {"森林 Woods", QColor(0xA9, 0xCF, 0x9B), QColor(0x8F, 0xBF, 0x84), false},
    {"畑・ぶどう畑 Fields, vineyards", QColor(0xE8, 0xEB, 0xC9), QColor(0xC9, 0xCC, 0x9E), false},
    {"川 River", QColor(0xA6, 0xCF, 0xE8), QColor(0x8C, 0xBC, 0xDA), false},
    {"幹線道路 Main road", QColor(0xFB, 0xD9, 0x8A), QColor(0xD9, 0xAE, 0x55), true},
    {"道路 Street", QColor(0xFF, 0xFF, 0xFF), QColor(0xCF, 0xC5, 0xB0), true},
    {"鉄道 Railway", QColor(0x6B, 0x74, 0x80), QColor(0x6B, 0x74, 0x80), true},
}};

}  // namespace

MapLegend::MapLegend(double northDegrees) : north_(northDegrees) {
    name = "NaviMark";
}

QRectF MapLegend::selfBounds() const {
    return QRectF(-kRoseRadius - 8, -kRoseRadius - 8, 2 * kRoseRadius + 16, 2 * kRoseRadius + 16)
        .united(kPanel);
}

void MapLegend::paintSelf(QPainter& painter) const {
    // The drawing depends only on north_ and constants, and north_ keeps its value from
    // construction on.
    cache_.paint(painter, selfBounds(), [this](QPainter& p) { drawLegend(p); });
}

void MapLegend::drawLegend(QPainter& p) const {
    p.setRenderHint(QPainter::Antialiasing);
    // The compass rose: a ring, the four points, and the north point in lantern colour.
    p.setPen(QPen(art::kHairline, 1.5));
    p.setBrush(QColor(0xFF, 0xFD, 0xF6, 0xE6));
    p.drawEllipse(QPointF(0, 0), kRoseRadius, kRoseRadius);
    p.save();
    p.rotate(north_);
    for (int i = 0; i < 4; ++i) {
        QPainterPath point;
        // The first point, towards north, is 40 long and the others 30.
        const double len = i == 0 ? kRoseRadius - 6 : kRoseRadius - 16;
        point.moveTo(0, -len);
        point.lineTo(8, 0);
        point.lineTo(0, 0);
        point.lineTo(-8, 0);
        point.closeSubpath();
        p.setPen(QPen(art::kText, 1));
        p.setBrush(i == 0 ? art::kLantern : QColor(0xFF, 0xFF, 0xFF));
        p.drawPath(point);
        p.rotate(90);
    }
    p.restore();
    p.save();
    // Turning, moving out 47 and turning back sets the letter beyond the ring yet upright: with
    // north_ at 90 it stands at (47, 0).
    p.rotate(north_);
    p.translate(0, -kRoseRadius - 1);
    p.rotate(-north_);
    QFont f(QStringLiteral("Noto Sans CJK JP"));
    f.setPixelSize(14);
    f.setBold(true);
    p.setFont(f);
    p.setPen(art::kText);
    p.drawText(QRectF(-10, -10, 20, 20), Qt::AlignCenter, QStringLiteral("N"));
    p.restore();

    // The key to the colours.
    p.setPen(QPen(art::kHairline, 1));
    p.setBrush(QColor(0xFF, 0xFD, 0xF6, 0xE6));
    p.drawRoundedRect(kPanel, 8, 8);
    QFont keyFont(QStringLiteral("Noto Sans CJK JP"));
    keyFont.setPixelSize(12);
    p.setFont(keyFont);
    double y = kPanel.top() + 12;
    for (const Key& k : kKeys) {
        const QRectF swatch(kPanel.left() + 12, y, 30, 14);
        if (k.line) {
            // The 5-wide fill drawn over this 8-wide stroke leaves 1.5 of outline on either side.
            p.setPen(QPen(k.outline, 8, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(swatch.left() + 3, swatch.center().y()),
                       QPointF(swatch.right() - 3, swatch.center().y()));
            p.setPen(QPen(k.fill, 5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(swatch.left() + 3, swatch.center().y()),
                       QPointF(swatch.right() - 3, swatch.center().y()));
        } else {
            p.setPen(QPen(k.outline, 1));
            p.setBrush(k.fill);
            p.drawRoundedRect(swatch, 3, 3);
        }
        p.setPen(art::kText);
        p.drawText(QRectF(swatch.right() + 10, y - 3, kPanel.width() - 60, 20),
                   Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(k.words));
        y += 20;
    }
}

}  // namespace map
