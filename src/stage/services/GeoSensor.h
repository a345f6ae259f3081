#pragma once
// The device's position sensor, as the app uses it: whether there is one, how often it should report,
// and the fixes themselves, in degrees.

#include <memory>

#include "stage/Signal.h"

namespace stage {

struct GeoFix {
    double latitude = 0;
    double longitude = 0;
};

class GeoSensor {
public:
    virtual ~GeoSensor() = default;
    virtual bool isSupported() const = 0;
    virtual void setRequestedUpdateInterval(int milliseconds) = 0;
    // Fixes come through `updated` between start() and stop().
    virtual void start() = 0;
    virtual void stop() = 0;
    // A sensor of the same kind for another listener, which starts and stops on its own.
    virtual std::unique_ptr<GeoSensor> another() const = 0;
    Signal<const GeoFix&> updated;
};

}  // namespace stage
