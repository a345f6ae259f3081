#pragma once
// The scale bar above the bottom bar: at scale 1 it spans 100 m of the map at zoom 1, and the zoom scales
// it together with the map, so it stays true. Its two number boxes label the ends. It stands on a plate of
// the map's ground, so that it reads over any part of the map and over its labels.

#include <memory>

#include "stage/Clip.h"
#include "stage/DrawingCache.h"

namespace stage {
class TextField;
}

namespace map {

// About 1.04 map units to the metre.
constexpr double kUnitsPerMetre = 1.04;

// A number box of the scale bar, with its one field.
class Timeline_613 : public stage::Clip {
public:
    Timeline_613();
    std::shared_ptr<stage::TextField> ScaleNum;

protected:
    void setUp() override;
};

class mapScaleMc : public stage::Clip {
public:
    mapScaleMc();
    std::shared_ptr<Timeline_613> ScaleNumBox0m;
    std::shared_ptr<Timeline_613> ScaleNumBox100m;

protected:
    void setUp() override;
    void paintSelf(QPainter& painter) const override;
    QRectF selfBounds() const override;

private:
    QRectF plate() const;
    void drawBar(QPainter& painter) const;
    mutable stage::DrawingCache cache_;
};

}  // namespace map
