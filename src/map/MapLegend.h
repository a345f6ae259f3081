#pragma once
// The map's legend and compass rose, in its top-left corner: the north arrow turned as the town's
// north lies on the map, and the key to the map's colours.

#include "stage/Clip.h"

namespace map {

class MapLegend : public stage::Clip {
public:
    explicit MapLegend(double northDegrees);
    bool interactive() const override { return false; }

protected:
    void paintSelf(QPainter& painter) const override;
    QRectF selfBounds() const override;

private:
    double north_;
};

}  // namespace map
