/*
 * Turns a pinch into a small zoom factor and applies a factor to two clips at once. The zoom layer
 * and the scale bar are multiplied by the same number at each step, so they keep in proportion,
 * and both are set back to a limit that the zoom layer has passed.
 */
#include "map/MapZoom.h"

#include <cmath>

#include "stage/Clip.h"

namespace map {

double dampedPinchFactor(double scaleX, double scaleY) {
    const double mean = (scaleX + scaleY) / 2;
    // Scales of 1.2 and 1.2 give 12000 here, then a step of 200 and a factor of 1.02.
    const double t = std::trunc(mean * 10000);
    const double step = (t - 10000) / 10;
    return (step + 10000) / 10000;
}

void mapZoomClass::doMapZoom(stage::Clip& zoomLayer, stage::Clip& scaleBar, double factorX, double factorY) {
    // From a zoom of 1 with a factor of 1.02, all four steps multiply, which gives about 1.08.
    const double g = (factorX + factorY) / 2;
    gestureNum = g;
    auto all = [&](auto change) {
        zoomLayer.setScaleX(change(zoomLayer.scaleX()));
        zoomLayer.setScaleY(change(zoomLayer.scaleY()));
        scaleBar.setScaleX(change(scaleBar.scaleX()));
        scaleBar.setScaleY(change(scaleBar.scaleY()));
    };
    auto times = [g](double v) { return v * g; };
    auto to = [](double limit) { return [limit](double) { return limit; }; };
    // Each step tests the zoom as the one before it left it, so the limits are soft by a step or two.
    for (int axis = 0; axis < 2; ++axis) {
        const double s = axis == 0 ? zoomLayer.scaleX() : zoomLayer.scaleY();
        if (s < kZoomTop) {
            all(times);
        } else if (s > kZoomTop) {
            all(to(kZoomTop));
        }
    }
    for (int axis = 0; axis < 2; ++axis) {
        const double s = axis == 0 ? zoomLayer.scaleX() : zoomLayer.scaleY();
        if (s > kZoomBottom) {
            all(times);
        } else if (s < kZoomBottom) {
            all(to(kZoomBottom));
        }
    }
}

}  // namespace map
