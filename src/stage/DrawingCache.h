#pragma once
// Keeps a clip's own drawing as an image at the device's resolution, so that a drawing made of vector
// shapes and text is drawn once and then copied at every frame. Drawn again when the scale changes or
// the owner clears it.

#include <QImage>
#include <QRectF>
#include <functional>

class QPainter;

namespace stage {

class DrawingCache {
public:
    // Shows the drawing that `draw` makes over `area` (in the painter's current units), from the cache.
    void paint(QPainter& painter, const QRectF& area, const std::function<void(QPainter&)>& draw);
    void clear() { image_ = QImage(); }

private:
    QImage image_;
    double scale_ = 0;
    QRectF area_;
};

// Draws `image`, made at `imageScale` device pixels a unit with its top-left at `topLeft` (in the painter's
// current units): copied onto whole device pixels when the painter's scale is that scale, else scaled.
void drawCached(QPainter& painter, const QImage& image, double imageScale, QPointF topLeft);

}  // namespace stage
