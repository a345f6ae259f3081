#include "map/MapMarker.h"

#include <QPainter>
#include <QPainterPath>

#include "art/Type.h"
#include "stage/Shape.h"
#include "stage/TextField.h"

namespace map {

namespace {

constexpr double kHeadY = -24;
constexpr double kHeadRadius = 12;
constexpr double kCardGap = 8;
constexpr double kCardPadding = 6;
constexpr double kCloseRadius = 11;
constexpr double kCloseHitSide = 44;  // anything pressable is at least this across
constexpr double kLabelSize = 13;
// The card's and the pin's outlines, whose outer halves lie past them.
constexpr double kOutline = 1;
// The soft shadow at the pin's tip.
constexpr QRectF kTipShadow(-7, -2.5, 14, 5);
const QColor kShelterGreen(0x2E, 0x8B, 0x6A);

QColor pinColour(MarkerStyle s) {
    return s == MarkerStyle::ShelterPointMc ? kShelterGreen : art::kLantern;
}

// The pin: a teardrop whose tip is the marked point.
QPainterPath pinPath() {
    QPainterPath p;
    p.moveTo(0, 0);
    p.cubicTo(-4, -8, -kHeadRadius, -14, -kHeadRadius, kHeadY);
    p.arcTo(QRectF(-kHeadRadius, kHeadY - kHeadRadius, 2 * kHeadRadius, 2 * kHeadRadius), 180, -180);
    p.cubicTo(kHeadRadius, -14, 4, -8, 0, 0);
    p.closeSubpath();
    return p;
}

std::shared_ptr<stage::Clip> closeControl(const char* name) {
    auto c = std::make_shared<stage::Clip>();
    c->name = name;
    // A transparent pad gives the small cross a touch area of a finger's size.
    c->addChild(stage::Shape::rect(
        QRectF(-kCloseHitSide / 2, -kCloseHitSide / 2, kCloseHitSide, kCloseHitSide), Qt::transparent));
    QPainterPath disc;
    disc.addEllipse(QPointF(0, 0), kCloseRadius, kCloseRadius);
    c->addChild(std::make_shared<stage::Shape>(disc, QBrush(art::kBar), QPen(Qt::white, 1.5)));
    QPainterPath cross;
    const double a = kCloseRadius * 0.42;
    cross.moveTo(-a, -a);
    cross.lineTo(a, a);
    cross.moveTo(a, -a);
    cross.lineTo(-a, a);
    QPen pen(Qt::white, 2.2);
    pen.setCapStyle(Qt::RoundCap);
    c->addChild(std::make_shared<stage::Shape>(cross, Qt::NoBrush, pen));
    return c;
}

}  // namespace

MapMarker::MapMarker(MarkerStyle style) : style_(style) {
    name = style == MarkerStyle::Pointing ? "Pointing" : "ShelterPointMc";
    label_ = std::make_shared<stage::TextField>();
    label_->name = "PointNameBox";
    label_->setDefaultTextFormat(art::format(kLabelSize, art::kText, stage::Align::Center, true));
    label_->setAutoSize(stage::AutoSize::Center);
    label_->setMultiline(true);
    addChild(label_);
    close_ = closeControl(style == MarkerStyle::Pointing ? "PointCloseBtn" : "exitPointCloseBtn");
    addChild(close_);
    layOut();
}

MapMarker::~MapMarker() = default;

void MapMarker::setUp() {
    label_->setMouseEnabled(false);
    // The press goes on to the map like every press inside it: it leaves the touch mark there, and a
    // finger that moves on drags the map.
    closeBinding_ = close_->pressed.connect([this](stage::PointerEvent&) { close(); });
}

void MapMarker::setLabel(const QString& html) {
    label_->setHtmlText(html);
    layOut();
}

void MapMarker::close() {
    auto keep = shared_from_this();
    removeFromParent();
}

void MapMarker::layOut() {
    const double textHeight = label_->htmlText().isEmpty() ? 0 : label_->textHeight();
    label_->setPos(0, kHeadY - kHeadRadius - kCardGap - kCardPadding - textHeight);
    const QRectF card = cardRect();
    close_->setPos(card.right(), card.top());
    // The close control's finger-sized pad stops at the card, so that a touch on the label is a touch on
    // the marker.
    if (auto* pad = dynamic_cast<stage::Shape*>(close_->children().front().get())) {
        QPainterPath area;
        area.addRect(QRectF(-kCloseHitSide / 2, -kCloseHitSide / 2, kCloseHitSide, kCloseHitSide));
        QPainterPath cardHere;
        cardHere.addRect(card.translated(-card.right(), -card.top()));
        QPainterPath disc;
        disc.addEllipse(QPointF(0, 0), kCloseRadius, kCloseRadius);
        pad->setPath(area.subtracted(cardHere).united(disc));
    }
    selfGeometryChanged();
}

QRectF MapMarker::cardRect() const {
    if (label_->htmlText().isEmpty()) {
        return QRectF(-kCardPadding, kHeadY - kHeadRadius - kCardGap - kCardPadding, 2 * kCardPadding,
                      kCardPadding);
    }
    const double w = label_->textWidth();
    const double h = label_->textHeight();
    const double bottom = kHeadY - kHeadRadius - kCardGap;
    return QRectF(-w / 2 - kCardPadding, bottom - h - 2 * kCardPadding, w + 2 * kCardPadding,
                  h + 2 * kCardPadding);
}

QRectF MapMarker::selfBounds() const {
    return cardRect().united(pinPath().boundingRect());
}

QRectF MapMarker::selfPaintBounds() const {
    const double half = kOutline / 2;
    return selfBounds().adjusted(-half, -half, half, half).united(kTipShadow);
}

bool MapMarker::selfContains(QPointF local) const {
    return cardRect().contains(local) || pinPath().contains(local);
}

void MapMarker::paintSelf(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing);
    // The card, with a small pointer down to the pin.
    const QRectF card = cardRect();
    painter.setPen(QPen(art::kHairline, kOutline));
    painter.setBrush(art::kCard);
    painter.drawRoundedRect(card, 6, 6);
    // The pin with a soft shadow at its tip.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawEllipse(kTipShadow);
    painter.setPen(QPen(QColor(0x22, 0x28, 0x2E, 120), kOutline));
    painter.setBrush(pinColour(style_));
    painter.drawPath(pinPath());
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    if (style_ == MarkerStyle::ShelterPointMc) {
        // A small house: the shelter sign.
        QPainterPath house;
        house.moveTo(0, kHeadY - 7);
        house.lineTo(7, kHeadY);
        house.lineTo(5, kHeadY);
        house.lineTo(5, kHeadY + 6);
        house.lineTo(-5, kHeadY + 6);
        house.lineTo(-5, kHeadY);
        house.lineTo(-7, kHeadY);
        house.closeSubpath();
        painter.drawPath(house);
    } else {
        painter.drawEllipse(QPointF(0, kHeadY), 5, 5);
    }
}

}  // namespace map
