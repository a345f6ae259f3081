#pragma once
// A drawing from an SVG file, mapped so that one viewBox unit is one unit of the clip and the viewBox's
// point (0, 0) is the clip's origin. The drawing is cached at the device's resolution. Like shapes,
// pictures are plain graphics: a touch on one goes to the clip that holds it.

#include <QImage>
#include <QString>
#include <memory>

#include "stage/Clip.h"

class QSvgRenderer;

namespace stage {

class SvgPicture : public Clip {
public:
    // `resource` is a path such as ":/art/bars/tabBarBw.svg". A file that cannot be read draws nothing.
    explicit SvgPicture(const QString& resource);
    ~SvgPicture() override;

    bool interactive() const override { return false; }
    bool isValid() const;

protected:
    void paintSelf(QPainter& painter) const override;
    QRectF selfBounds() const override;
    // Shape-exact: a point counts where the drawing is not transparent.
    bool selfContains(QPointF local) const override;

private:
    std::shared_ptr<QSvgRenderer> renderer_;
    QRectF viewBox_;
    mutable QImage cache_;
    mutable double cacheScale_ = 0;
    mutable QImage hitMask_;  // the drawing's coverage at one pixel a unit, made at the first point test
};

}  // namespace stage
