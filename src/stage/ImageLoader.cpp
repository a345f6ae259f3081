/*
 * Shows one picture at a time, painted from a copy resampled to the device's pixels. load() starts
 * a request whose answer reaches arrived(), which stores the picture and reports the outcome by
 * signal. The resampled copy is made on the first paint and reused until the picture, the display
 * size or the pixel size changes.
 */
#include "stage/ImageLoader.h"

#include <QPainter>
#include <cmath>

#include "stage/DrawingCache.h"
#include "stage/services/WebClient.h"

namespace stage {

namespace {
// Past this many device pixels a picture is drawn scaled from its source rather than cached.
constexpr double kMaxCachePixels = 4096.0 * 4096.0;
}  // namespace

ImageLoader::ImageLoader() {
    setMouseEnabled(false);
}

ImageLoader::~ImageLoader() = default;

void ImageLoader::load(WebClient& web, const QUrl& address, LoadTrace trace, LargestShown largest) {
    connections_.clear();
    // "pics/a.png" becomes "qrc:/pics/a.png"; an address with a scheme passes unchanged.
    const QUrl url = address.scheme().isEmpty() ? QUrl(QStringLiteral("qrc:/")).resolved(address) : address;
    request_ = web.loadImage(url, trace, largest);
    connections_ += request_->completed.connect(
        [this](const QImage& image, QSize fullSize) { arrived(image, fullSize); });
    connections_ += request_->failed.connect([this] {
        request_.reset();
        failed.emit();
    });
}

void ImageLoader::arrived(const QImage& image, QSize fullSize) {
    request_.reset();
    connections_.clear();
    if (image.isNull()) {
        failed.emit();
        return;
    }
    image_ = image;
    // A 4000 x 3000 photo decoded at 1000 x 750 still measures 4000 x 3000 units, so layout does
    // not depend on how finely it was decoded.
    fullSize_ = fullSize.isValid() ? fullSize : image.size();
    // paintSelf() compares only pixel sizes, so without this a new picture of equal size would
    // show the old copy.
    cache_ = QImage();
    selfGeometryChanged();
    invalidate();
    completed.emit();
}

void ImageLoader::setDisplaySize(QSizeF size) {
    if (displaySize_ == size) return;
    displaySize_ = size;
    cache_ = QImage();
    selfGeometryChanged();
    invalidate();
}

QRectF ImageLoader::selfBounds() const {
    if (image_.isNull()) return {};
    return QRectF(QPointF(0, 0), displaySize_ ? *displaySize_ : QSizeF(fullSize_));
}

void ImageLoader::paintSelf(QPainter& painter) const {
    if (image_.isNull()) return;
    const QRectF area = selfBounds();
    const QTransform device = painter.deviceTransform();
    const double scale = std::sqrt(std::abs(device.determinant()));
    const QSize pixels(static_cast<int>(std::ceil(area.width() * scale)),
                       static_cast<int>(std::ceil(area.height() * scale)));
    const bool plain = device.type() <= QTransform::TxScale;
    // Rotated or sheared pictures are drawn straight from the source. The product is taken in
    // double because two large int sides could overflow.
    if (!plain || pixels.isEmpty() || double(pixels.width()) * pixels.height() > kMaxCachePixels) {
        const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(area, image_);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        return;
    }
    // Resampled once for the size it is shown at, then copied; a zoom tween resamples at each step.
    if (cache_.isNull() || cacheSize_ != pixels) {
        cache_ = image_.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .convertToFormat(image_.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                               : QImage::Format_RGB32);
        cacheSize_ = pixels;
    }
    drawCached(painter, cache_, scale, area.topLeft());
}

}  // namespace stage
