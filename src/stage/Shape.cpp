#include "stage/Shape.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace stage {

Shape::Shape(const QPainterPath& path, const QBrush& fill, const QPen& outline)
    : path_(path), fill_(fill), outline_(outline) {}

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
    auto shape = std::make_shared<Shape>(p, QBrush(fill), outline);
    if (radius > 0 && radius * 2 < std::min(r.width(), r.height())) shape->panel_ = Panel{r, radius};
    return shape;
}

void Shape::setPath(QPainterPath path) {
    if (path == path_) return;
    path_ = std::move(path);
    plainRect_.reset();
    panel_.reset();
    strokePath_ = QPainterPath();
    selfGeometryChanged();
}

void Shape::setFill(const QBrush& fill) {
    if (fill == fill_) return;
    fill_ = fill;
    if (panel_) panel_->corners = QImage();
    invalidate();
}

void Shape::setOutline(const QPen& outline) {
    if (outline == outline_) return;
    outline_ = outline;
    panel_.reset();
    strokePath_ = QPainterPath();
    selfGeometryChanged();
}

bool Shape::paintPanel(QPainter& painter) const {
    // A rounded panel in opaque colours, the commonest large shape: its body is filled as two crossed
    // rectangles and only its four corners come from a small drawing made once per device scale.
    const bool solidOutline =
        outline_.style() == Qt::NoPen ||
        (outline_.style() == Qt::SolidLine && outline_.brush().style() == Qt::SolidPattern &&
         outline_.color().alpha() == 255);
    if (fill_.style() != Qt::SolidPattern || fill_.color().alpha() != 255 || !solidOutline) return false;
    const QTransform device = painter.deviceTransform();
    if (device.type() > QTransform::TxScale) return false;
    const double scale = std::sqrt(std::abs(device.determinant()));
    if (scale <= 0) return false;
    Panel& p = *panel_;
    const QRectF& r = p.rect;
    const double k = p.radius;
    const double line = outline_.style() == Qt::NoPen ? 0 : outline_.widthF();
    const int side = std::max(2, static_cast<int>(std::ceil(2 * k * scale)));
    if (p.corners.isNull() || std::abs(p.cornerScale - scale) > 0.01 * p.cornerScale) {
        // The four corners of a panel 2k across, drawn at the device's scale.
        p.corners = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        p.corners.fill(Qt::transparent);
        QPainter c(&p.corners);
        c.setRenderHint(QPainter::Antialiasing);
        const double s = side / (2 * k);
        c.scale(s, s);
        const double half = line / 2;
        c.setPen(Qt::NoPen);
        if (line > 0) {
            c.setBrush(outline_.color());
            c.drawRoundedRect(QRectF(0, 0, 2 * k, 2 * k), k, k);
        }
        c.setBrush(fill_.color());
        c.drawRoundedRect(QRectF(line, line, 2 * k - 2 * line, 2 * k - 2 * line), k - half, k - half);
        c.end();
        p.cornerScale = scale;
    }
    const bool smooth = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor edge = line > 0 ? outline_.color() : fill_.color();
    painter.fillRect(QRectF(r.x() + k, r.y(), r.width() - 2 * k, r.height()), edge);
    painter.fillRect(QRectF(r.x(), r.y() + k, r.width(), r.height() - 2 * k), edge);
    if (line > 0) {
        painter.fillRect(QRectF(r.x() + k, r.y() + line, r.width() - 2 * k, r.height() - 2 * line),
                         fill_.color());
        painter.fillRect(QRectF(r.x() + line, r.y() + k, r.width() - 2 * line, r.height() - 2 * k),
                         fill_.color());
    }
    const double h = side / 2.0;
    const bool resample = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(r.left(), r.top(), k, k), p.corners, QRectF(0, 0, h, h));
    painter.drawImage(QRectF(r.right() - k, r.top(), k, k), p.corners, QRectF(h, 0, h, h));
    painter.drawImage(QRectF(r.left(), r.bottom() - k, k, k), p.corners, QRectF(0, h, h, h));
    painter.drawImage(QRectF(r.right() - k, r.bottom() - k, k, k), p.corners, QRectF(h, h, h, h));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, resample);
    painter.setRenderHint(QPainter::Antialiasing, smooth);
    return true;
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
    // A clear shape only takes touches, as the pads under buttons and the grounds of columns do: the
    // painter would still blend every pixel of it.
    const bool clearFill =
        fill_.style() == Qt::NoBrush || (fill_.style() == Qt::SolidPattern && fill_.color().alpha() == 0);
    if (clearFill && outline_.style() == Qt::NoPen) return;
    if (outline_.style() == Qt::NoPen && fill_.style() == Qt::SolidPattern && isPlainRect() &&
        !painter.worldTransform().isRotating()) {
        // A plain rectangle is filled straight, without the path rasterizer: the backdrops, bars and rules.
        const bool smooth = painter.testRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(path_.boundingRect(), fill_.color());
        painter.setRenderHint(QPainter::Antialiasing, smooth);
        return;
    }
    if (panel_ && paintPanel(painter)) return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill_);
    painter.drawPath(path_);
    if (outline_.style() == Qt::NoPen) return;
    painter.setBrush(outline_.brush());
    painter.drawPath(strokePath());
}

const QPainterPath& Shape::strokePath() const {
    // The outline's own shape is made once and then filled, rather than stroked anew at every frame.
    if (strokePath_.isEmpty()) {
        QPainterPathStroker stroker(outline_);
        strokePath_ = stroker.createStroke(path_);
    }
    return strokePath_;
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

QRectF Shape::selfPaintBounds() const {
    const QRectF fill = path_.boundingRect();
    if (outline_.style() == Qt::NoPen) return fill;
    // A panel draws its outline inside its rectangle.
    if (panel_) return panel_->rect;
    return fill.united(strokePath().boundingRect());
}

bool Shape::selfContains(QPointF local) const {
    return path_.contains(local);
}

}  // namespace stage
