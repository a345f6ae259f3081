#include "stage/SvgPicture.h"

#include "stage/DrawingCache.h"

#include <QPaintDevice>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace stage {

namespace {
// Past this many device pixels a picture is drawn straight from its vectors rather than cached.
constexpr double kMaxCachePixels = 4096.0 * 4096.0;
constexpr double kMaxHitMaskSide = 1024;

// Whether a drawing covers all its pixels but the last row and column, which the rounding up of its size
// leaves partly covered.
bool opaque(const QImage& image) {
    if (image.width() < 2 || image.height() < 2) return false;
    for (int y = 0; y + 1 < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x + 1 < image.width(); ++x) {
            if (qAlpha(line[x]) != 255) return false;
        }
    }
    return true;
}

// The same drawing without alpha, its partly covered last row and column filled from their neighbours.
QImage withoutAlpha(const QImage& image) {
    QImage out = image.convertToFormat(QImage::Format_RGB32);
    const int w = out.width(), h = out.height();
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        line[w - 1] = line[w - 2];
    }
    std::memcpy(out.scanLine(h - 1), out.constScanLine(h - 2), static_cast<std::size_t>(out.bytesPerLine()));
    return out;
}

double deviceScale(const QPainter& p) {
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    return std::sqrt(std::abs(p.worldTransform().determinant())) * dpr;
}
}  // namespace

SvgPicture::SvgPicture(const QString& resource) : renderer_(std::make_shared<QSvgRenderer>(resource)) {
    if (renderer_->isValid()) viewBox_ = renderer_->viewBoxF();
}

SvgPicture::~SvgPicture() = default;

bool SvgPicture::isValid() const {
    return renderer_->isValid();
}

QRectF SvgPicture::selfBounds() const {
    return viewBox_;
}

bool SvgPicture::selfContains(QPointF local) const {
    if (!viewBox_.contains(local)) return false;
    if (hitMask_.isNull()) {
        // Large drawings are tested at a coarser grain; a point test needs no more.
        const double scale = std::min(1.0, kMaxHitMaskSide / std::max(viewBox_.width(), viewBox_.height()));
        const QSize size(std::max(1, static_cast<int>(std::ceil(viewBox_.width() * scale))),
                         std::max(1, static_cast<int>(std::ceil(viewBox_.height() * scale))));
        hitMask_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        hitMask_.fill(Qt::transparent);
        QPainter p(&hitMask_);
        renderer_->render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    const QPointF at = local - viewBox_.topLeft();
    const int px =
        std::clamp(static_cast<int>(at.x() * hitMask_.width() / viewBox_.width()), 0, hitMask_.width() - 1);
    const int py = std::clamp(static_cast<int>(at.y() * hitMask_.height() / viewBox_.height()), 0,
                              hitMask_.height() - 1);
    return qAlpha(hitMask_.pixel(px, py)) > 0;
}

void SvgPicture::paintSelf(QPainter& painter) const {
    if (viewBox_.isEmpty()) return;
    const double scale = deviceScale(painter);
    const double pixels = viewBox_.width() * viewBox_.height() * scale * scale;
    const bool rotatedOrSheared = painter.worldTransform().isRotating();
    if (pixels > kMaxCachePixels || rotatedOrSheared) {
        // A drawing may reach past its viewBox; the cached picture ends there, and so does this.
        painter.save();
        painter.setClipRect(viewBox_, Qt::IntersectClip);
        renderer_->render(&painter, viewBox_);
        painter.restore();
        return;
    }
    if (cache_.isNull() || std::abs(scale - cacheScale_) > cacheScale_ * 0.01) {
        const QSize size(static_cast<int>(std::ceil(viewBox_.width() * scale)),
                         static_cast<int>(std::ceil(viewBox_.height() * scale)));
        cache_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        cache_.fill(Qt::transparent);
        QPainter p(&cache_);
        p.setRenderHint(QPainter::Antialiasing);
        // Drawn at exactly this scale, so that it can be copied without resampling.
        renderer_->render(&p, QRectF(QPointF(0, 0), viewBox_.size() * scale));
        p.end();
        // A drawing that covers all its pixels, such as a bar, is kept without alpha: copying it is
        // then a plain copy instead of a blend.
        if (opaque(cache_)) cache_ = withoutAlpha(cache_);
        cacheScale_ = scale;
    }
    drawCached(painter, cache_, cacheScale_, viewBox_.topLeft());
}

}  // namespace stage
