/*
 * Draws vector content once into an image at device resolution and shows that image on later
 * paints. DrawingCache::paint() decides whether the stored image still fits the area and scale,
 * redraws it if not, and hands it to drawCached(), which copies it pixel for pixel when the scales
 * agree and resamples it otherwise. A change in what the callback would draw is not noticed, so
 * the owner must call clear() then.
 */
#include "stage/DrawingCache.h"

#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace stage {

namespace {
// A share of the cached scale: an image made at 2.0 serves from about 1.98 to 2.02, resampled, so
// tiny scale changes do not cause a redraw.
constexpr double kRescaleTolerance = 0.01;
}

void drawCached(QPainter& painter, const QImage& image, double imageScale, QPointF topLeft) {
    const QTransform device = painter.deviceTransform();
    const auto near = [](double a, double b) { return std::abs(a - b) <= 1e-9 * std::max(1.0, b); };
    // Rotated and mirrored painters fail this test, the latter because their factor is negative,
    // and take the resampling path below.
    if (device.type() <= QTransform::TxScale && near(device.m11(), imageScale) &&
        near(device.m22(), imageScale)) {
        // A plain copy onto whole device pixels, without resampling.
        const QPointF at = device.map(topLeft);
        const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        const QTransform world = painter.worldTransform();
        const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
        // Makes one painter unit one device pixel, by undoing the device's pixel ratio; at a ratio
        // of 2 the scale is 0.5.
        painter.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr));
        // Nothing is resampled, and without the hint the painter takes its plain copying path.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QPointF(std::round(at.x()), std::round(at.y())), image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        painter.setWorldTransform(world);
        return;
    }
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The size comes from the image and not from the area, because the pixel count was rounded up:
    // 10.3 units at 1.5 make 16 pixels, shown over about 10.67 units.
    painter.drawImage(QRectF(topLeft, QSizeF(image.width() / imageScale, image.height() / imageScale)),
                      image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

void DrawingCache::paint(QPainter& painter, const QRectF& area, const std::function<void(QPainter&)>& draw) {
    if (area.isEmpty()) return;
    const QTransform device = painter.deviceTransform();
    // The root of the area factor gives one scale for both axes and ignores rotation: factors 1
    // and 4 give 2.
    const double scale = std::sqrt(std::abs(device.determinant()));
    if (scale <= 0) return;
    if (image_.isNull() || area != area_ || std::abs(scale - scale_) > kRescaleTolerance * scale_) {
        const QSize size(std::max(1, static_cast<int>(std::ceil(area.width() * scale))),
                         std::max(1, static_cast<int>(std::ceil(area.height() * scale))));
        image_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        image_.fill(Qt::transparent);
        QPainter p(&image_);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                         QPainter::SmoothPixmapTransform);
        p.scale(scale, scale);
        // Moves the area's top-left corner to pixel 0,0, so draw() can keep using the clip's own
        // coordinates.
        p.translate(-area.topLeft());
        draw(p);
        scale_ = scale;
        area_ = area;
    }
    drawCached(painter, image_, scale_, area_.topLeft());
}

}  // namespace stage
