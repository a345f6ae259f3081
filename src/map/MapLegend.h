#pragma once
// The map's legend and compass rose, in its top-left corner: the north arrow turned as the town's
// north lies on the map, and the key to the map's colours.

#include "stage/Clip.h"
#include "stage/DrawingCache.h"

namespace map {

class MapLegend : public stage::Clip {
public:
    explicit MapLegend(double northDegrees);
    bool interactive() const override { return false; }

protected:
    void paintSelf(QPainter& painter) const override;
    QRectF selfBounds() const override;

private:
    void drawLegend(QPainter& painter) const;
    double north_;
    mutable stage::DrawingCache cache_;
};

}  // namespace map
