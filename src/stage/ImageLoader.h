#pragma once
// A picture fetched by address and shown as a clip: the image loader of photo frames and picture boxes.
// Until the picture arrives it draws nothing and has no size; then it draws the picture with its top-left
// corner at its origin, at one unit a pixel of its own size or stretched to a set size, cached at the
// device's resolution. The picture is fetched no finer than the largest size its holder says it shows it at.
// A load that fails leaves it empty for good. Plain graphics: touches go to its holder.

#include <QImage>
#include <QSizeF>
#include <QUrl>
#include <memory>
#include <optional>

#include "stage/Clip.h"
#include "stage/Signal.h"
#include "stage/services/WebClient.h"

namespace stage {

class ImageLoader : public Clip {
public:
    ImageLoader();
    ~ImageLoader() override;
    bool interactive() const override { return false; }

    // Starts the load. An address without a scheme names a picture packaged with the app.
    void load(WebClient& web, const QUrl& address, LoadTrace trace, LargestShown largest);
    // Draws the picture stretched to this size, whatever its own size and aspect.
    void setDisplaySize(QSizeF size);

    bool loaded() const { return !image_.isNull(); }
    // The picture's own size, upright, however finely it was decoded.
    QSize pixelSize() const { return fullSize_; }

    Signal<> completed;
    Signal<> failed;

protected:
    void paintSelf(QPainter& painter) const override;
    QRectF selfBounds() const override;

private:
    void arrived(const QImage& image, QSize fullSize);

    std::shared_ptr<ImageRequest> request_;
    Connections connections_;
    QImage image_;
    QSize fullSize_;
    std::optional<QSizeF> displaySize_;
    mutable QImage cache_;
    mutable QSize cacheSize_;
};

}  // namespace stage
