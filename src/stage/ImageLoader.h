#pragma once
// A picture fetched by address and shown as a clip: the image loader of photo frames and picture boxes.
// Until the picture arrives it draws nothing and has no size; then it draws the picture with its top-left
// corner at its origin, at one unit a pixel or stretched to a set size, cached at the device's
// resolution. A load that fails leaves it empty for good. Plain graphics: touches go to its holder.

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
    void load(WebClient& web, const QUrl& address, LoadTrace trace);
    // Draws the picture stretched to this size, whatever its own size and aspect.
    void setDisplaySize(QSizeF size);

    bool loaded() const { return !image_.isNull(); }
    QSize pixelSize() const { return image_.size(); }

    Signal<> completed;
    Signal<> failed;

protected:
    void paintSelf(QPainter& painter) const override;
    QRectF selfBounds() const override;

private:
    void arrived(const QImage& image);

    std::shared_ptr<ImageRequest> request_;
    Connections connections_;
    QImage image_;
    std::optional<QSizeF> displaySize_;
    mutable QImage cache_;
    mutable QSize cacheSize_;
};

}  // namespace stage
