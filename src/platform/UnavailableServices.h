#pragma once
// Stand-ins for what the device does not have: a position sensor that is not there, and a document
// view that cannot show anything.

#include "stage/services/GeoSensor.h"
#include "stage/services/PdfView.h"

namespace platform {

class NoGeoSensor final : public stage::GeoSensor {
public:
    bool isSupported() const override { return false; }
    void setRequestedUpdateInterval(int) override {}
    void start() override {}
    void stop() override {}
    std::unique_ptr<stage::GeoSensor> another() const override { return std::make_unique<NoGeoSensor>(); }
};

class NoPdfViewHost final : public stage::PdfViewHost {
public:
    std::unique_ptr<stage::PdfView> createView(const QRectF&) override { return nullptr; }
};

}  // namespace platform
