#pragma once
// The position sensor on Qt Positioning: the device's own position service, or an NMEA log replayed from
// its start each time a listener starts, so that the app can be tried anywhere. A machine without a
// position service has no sensor. A service that reports only on movement is repeated at the requested
// interval, so that a listener standing still still hears where it is.

#include <QGeoPositionInfo>
#include <QString>
#include <QTimer>
#include <memory>

#include "stage/services/GeoSensor.h"

class QGeoPositionInfoSource;

namespace platform {

class QtGeoSensor final : public stage::GeoSensor {
public:
    // The device's position service.
    static std::unique_ptr<QtGeoSensor> system();
    // A replay of the NMEA log at `path`.
    static std::unique_ptr<QtGeoSensor> replay(const QString& path);
    ~QtGeoSensor() override;

    bool isSupported() const override;
    void setRequestedUpdateInterval(int milliseconds) override;
    void start() override;
    void stop() override;
    std::unique_ptr<stage::GeoSensor> another() const override;

private:
    QtGeoSensor() = default;
    void makeSource() const;
    void report(const QGeoPositionInfo& info);

    QString log_;  // empty: the system's service
    mutable std::unique_ptr<QGeoPositionInfoSource> source_;
    mutable bool probed_ = false;
    int interval_ = 1000;
    bool running_ = false;
    QTimer repeat_;
    std::optional<stage::GeoFix> last_;
    bool heardSinceTick_ = false;
};

}  // namespace platform
