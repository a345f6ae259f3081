// The damped pinch factor and the four guarded zoom steps with their soft limits.

#include <gtest/gtest.h>

#include "map/MapZoom.h"
#include "stage/Clip.h"

namespace {

TEST(MapZoom, DampedFactorTakesATenthOfTheCutMean) {
    const std::pair<double, double> cases[] = {
        {1.5, 1.05}, {1.05, 1.005},      {1.02, 1.002}, {1.0001, 1.00001}, {1.00009, 1},
        {1, 1},      {0.99995, 0.99999}, {0.98, 0.998}, {0.95, 0.995},
    };
    for (const auto& [mean, factor] : cases) {
        EXPECT_NEAR(map::dampedPinchFactor(mean, mean), factor, 1e-12) << mean;
    }
    EXPECT_NEAR(map::dampedPinchFactor(1.2, 1.0), 1.01, 1e-12) << "the mean of the two axes";
}

TEST(MapZoom, FourStepsWithSoftLimits) {
    struct Case {
        double from;
        double g;
        double to;
    };
    const Case cases[] = {
        {1.0, 1.005, 1.0201505},                 // within the range g acts four times
        {2.3, 1.03, 2.588670263},                // a zoom-in that begins below the top ends above it
        {2.588670263, 1.03, 2.5 * 1.03 * 1.03},  // the next one begins by setting 2.5
        {2.52, 0.995, 2.4750625},                // the first closing event brings it under 2.5
        {0.407, 0.995, 0.3989208},               // a closing event may end just below the bottom
        {0.3989208, 0.995, 0.4},                 // and the next one sets it
        {2.7, 1.0, 2.5},                         // g of exactly 1 only clamps
    };
    for (const Case& c : cases) {
        stage::Clip layer, bar;
        layer.setScale(c.from);
        bar.setScale(c.from);
        map::mapZoomClass zoom;
        zoom.doMapZoom(layer, bar, c.g, c.g);
        EXPECT_NEAR(layer.scaleX(), c.to, 1e-6) << c.from << " x " << c.g;
        EXPECT_EQ(layer.scaleX(), layer.scaleY());
        EXPECT_EQ(bar.scaleX(), layer.scaleX()) << "the scale bar zooms with the map";
    }
}

}  // namespace
