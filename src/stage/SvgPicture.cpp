#include "stage/SvgPicture.h"

#include <QPaintDevice>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

namespace stage {

namespace {
// Past this many device pixels a picture is drawn straight from its vectors rather than cached.
constexpr double kMaxCachePixels = 4096.0 * 4096.0;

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

void SvgPicture::paintSelf(QPainter& painter) const {
    if (viewBox_.isEmpty()) return;
    const double scale = deviceScale(painter);
    const double pixels = viewBox_.width() * viewBox_.height() * scale * scale;
    const bool rotatedOrSheared = painter.worldTransform().isRotating();
    if (pixels > kMaxCachePixels || rotatedOrSheared) {
        renderer_->render(&painter, viewBox_);
        return;
    }
    if (cache_.isNull() || std::abs(scale - cacheScale_) > cacheScale_ * 0.01) {
        const QSize size(static_cast<int>(std::ceil(viewBox_.width() * scale)),
                         static_cast<int>(std::ceil(viewBox_.height() * scale)));
        cache_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        cache_.fill(Qt::transparent);
        QPainter p(&cache_);
        p.setRenderHint(QPainter::Antialiasing);
        renderer_->render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
        cacheScale_ = scale;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(
        QRectF(viewBox_.topLeft(), QSizeF(cache_.width() / cacheScale_, cache_.height() / cacheScale_)),
        cache_);
}

}  // namespace stage
