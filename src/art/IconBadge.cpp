#include "art/IconBadge.h"

#include <QPainterPath>

#include "stage/Shape.h"
#include "stage/TextField.h"

namespace art {

namespace {
constexpr double kGlyphShare = 0.62;  // of the badge's diameter
}

IconBadge::IconBadge(const QString& ligature, double diameter, const QColor& background, const QColor& ink) {
    const double r = diameter / 2;
    QPainterPath circle;
    circle.addEllipse(QPointF(0, 0), r, r);
    addChild(std::make_shared<stage::Shape>(circle, QBrush(background)));
    auto glyph = std::make_shared<stage::TextField>();
    stage::TextFormat f;
    f.font = QStringLiteral("Material Icons");
    f.size = diameter * kGlyphShare;
    f.color = ink;
    f.align = stage::Align::Center;
    glyph->setDefaultTextFormat(f);
    glyph->setAutoSize(stage::AutoSize::Center);
    glyph->setText(ligature);
    glyph->setMouseEnabled(false);
    glyph->setPos(0, -glyph->textHeight() / 2);
    addChild(glyph);
    setMouseEnabled(false);
    setMouseChildren(false);
}

}  // namespace art
