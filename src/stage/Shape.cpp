#include "stage/Shape.h"

#include <QPainter>

namespace stage {

Shape::Shape(QPainterPath path, QBrush fill, QPen outline)
    : path_(std::move(path)), fill_(std::move(fill)), outline_(std::move(outline)) {}

std::shared_ptr<Shape> Shape::rect(const QRectF& r, const QColor& fill, double radius, const QPen& outline) {
    // The outline is drawn inside the rectangle, so that the shape measures what it was asked to.
    const double half = outline.style() == Qt::NoPen ? 0 : outline.widthF() / 2;
    const QRectF inner = r.adjusted(half, half, -half, -half);
    QPainterPath p;
    if (radius > 0) {
        p.addRoundedRect(inner, radius, radius);
    } else {
        p.addRect(inner);
    }
    return std::make_shared<Shape>(p, QBrush(fill), outline);
}

void Shape::setPath(QPainterPath path) {
    if (path == path_) return;
    path_ = std::move(path);
    plainRect_.reset();
    strokePath_ = QPainterPath();
    selfGeometryChanged();
}

void Shape::setFill(const QBrush& fill) {
    if (fill == fill_) return;
    fill_ = fill;
    invalidate();
}

void Shape::setOutline(const QPen& outline) {
    if (outline == outline_) return;
    outline_ = outline;
    strokePath_ = QPainterPath();
    selfGeometryChanged();
}

bool Shape::isPlainRect() const {
    if (!plainRect_) {
        const QRectF r = path_.boundingRect();
        QPainterPath box;
        box.addRect(r);
        plainRect_ = path_.elementCount() == 5 && path_.simplified() == box.simplified();
    }
    return *plainRect_;
}

void Shape::paintSelf(QPainter& painter) const {
    if (outline_.style() == Qt::NoPen && fill_.style() == Qt::SolidPattern && isPlainRect() &&
        !painter.worldTransform().isRotating()) {
        // A plain rectangle is filled straight, without the path rasterizer: the backdrops, bars and rules.
        const bool smooth = painter.testRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(path_.boundingRect(), fill_.color());
        painter.setRenderHint(QPainter::Antialiasing, smooth);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill_);
    painter.drawPath(path_);
    if (outline_.style() == Qt::NoPen) return;
    // The outline's own shape is made once and then filled, rather than stroked anew at every frame.
    if (strokePath_.isEmpty()) {
        QPainterPathStroker stroker(outline_);
        strokePath_ = stroker.createStroke(path_);
    }
    painter.setBrush(outline_.brush());
    painter.drawPath(strokePath_);
}

std::optional<QRectF> Shape::opaqueArea() const {
    // A plain rectangle filled with an opaque colour.
    if (fill_.style() != Qt::SolidPattern || fill_.color().alpha() != 255 || !isPlainRect())
        return std::nullopt;
    return path_.boundingRect();
}

QRectF Shape::selfBounds() const {
    QRectF r = path_.boundingRect();
    if (outline_.style() != Qt::NoPen) {
        const double half = outline_.widthF() / 2;
        r.adjust(-half, -half, half, half);
    }
    return r;
}

bool Shape::selfContains(QPointF local) const {
    return path_.contains(local);
}

}  // namespace stage
