#pragma once
// A stand-in for what the device does not have: a position sensor that is not there.

#include "stage/services/GeoSensor.h"

namespace platform {

class NoGeoSensor final : public stage::GeoSensor {
public:
    bool isSupported() const override { return false; }
    void setRequestedUpdateInterval(int) override {}
    void start() override {}
    void stop() override {}
    std::unique_ptr<stage::GeoSensor> another() const override { return std::make_unique<NoGeoSensor>(); }
};

}  // namespace platform
