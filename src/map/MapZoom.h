#pragma once
// The pinch zoom of the map: a gesture's change becomes a damped step, applied to the zoom layer and the
// scale bar together between soft limits of 0.4 and 2.5.

namespace stage {
class Clip;
}

namespace map {

constexpr double kZoomTop = 2.5;
constexpr double kZoomBottom = 0.4;

// A tenth of a zoom gesture's change, from the mean of its two scales cut toward zero to four decimals.
double dampedPinchFactor(double scaleX, double scaleY);

class mapZoomClass {
public:
    double gestureNum = 0;  // the factor the last call applied
    // Applies the mean of the two factors to the zoom layer and the scale bar in four guarded steps.
    void doMapZoom(stage::Clip& zoomLayer, stage::Clip& scaleBar, double factorX, double factorY);
};

}  // namespace map
