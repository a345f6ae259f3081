/*
 * Feeds positions from a Qt source to the listeners of `updated`. makeSource builds the source,
 * from the log when log_ is set and else from the system; start wires it to report and stop
 * unwires it. report keeps the last fix, which the repeat_ timer sends again after an interval in
 * which nothing was heard.
 */
#include "platform/QtGeoSensor.h"

#include <QFile>
#include <QGeoPositionInfoSource>
#include <QNmeaPositionInfoSource>
#include <utility>

#include "stage/services/Trace.h"

namespace platform {

std::unique_ptr<QtGeoSensor> QtGeoSensor::system() {
    return std::unique_ptr<QtGeoSensor>(new QtGeoSensor());
}

std::unique_ptr<QtGeoSensor> QtGeoSensor::replay(const QString& path) {
    auto sensor = std::unique_ptr<QtGeoSensor>(new QtGeoSensor());
    sensor->log_ = path;
    return sensor;
}

QtGeoSensor::~QtGeoSensor() = default;

std::unique_ptr<stage::GeoSensor> QtGeoSensor::another() const {
    // The new sensor shares only the kind and the log; its interval and running state start
    // afresh.
    return log_.isEmpty() ? std::unique_ptr<stage::GeoSensor>(system()) : replay(log_);
}

void QtGeoSensor::makeSource() const {
    if (!log_.isEmpty()) {
        // A fresh replay from the log's start.
        auto* file = new QFile(log_);
        if (!file->open(QIODevice::ReadOnly)) {
            qCWarning(stage::trace) << "position: cannot read" << log_;
            delete file;
            // With no source left, start() returns without running.
            source_.reset();
            return;
        }
        auto nmea = std::make_unique<QNmeaPositionInfoSource>(QNmeaPositionInfoSource::SimulationMode);
        // Parented to the source, so the file stays open as long as the replay reads it and goes
        // with it.
        file->setParent(nmea.get());
        nmea->setDevice(file);
        source_ = std::move(nmea);
        return;
    }
    // Null when the machine offers no position service, which isSupported reports as false.
    source_.reset(QGeoPositionInfoSource::createDefaultSource(nullptr));
    qCDebug(stage::trace) << "position: system source"
                          << (source_ ? source_->sourceName() : QStringLiteral("none"));
}

bool QtGeoSensor::isSupported() const {
    // Found out once, when first asked; a replay always has its log.
    if (!log_.isEmpty()) return true;
    if (!probed_) {
        // Set before the attempt, so a machine without a service is not probed at each call.
        probed_ = true;
        makeSource();
    }
    return source_ != nullptr;
}

void QtGeoSensor::setRequestedUpdateInterval(int milliseconds) {
    interval_ = milliseconds;
    if (source_) source_->setUpdateInterval(milliseconds);
    repeat_.setInterval(milliseconds);
}

void QtGeoSensor::start() {
    if (running_) return;
    // A replay is rebuilt at each start, while a system source already found is used again.
    if (!log_.isEmpty() || !source_) makeSource();
    if (!source_) return;
    running_ = true;
    // A fix from an earlier run must not be repeated as if it were new.
    last_.reset();
    source_->setUpdateInterval(interval_);
    // repeat_ serves as the context object, since the sensor is no QObject; stop() disconnects by
    // it.
    QObject::connect(source_.get(), &QGeoPositionInfoSource::positionUpdated, &repeat_,
                     [this](const QGeoPositionInfo& info) { report(info); });
    QObject::connect(
        source_.get(), &QGeoPositionInfoSource::errorOccurred, &repeat_,
        [](QGeoPositionInfoSource::Error e) { qCDebug(stage::trace) << "position: error" << e; });
    // While the service is silent, the last position is heard again at each interval.
    repeat_.setInterval(interval_);
    // stop() leaves this connection in place, so without the disconnect each restart would add
    // another repeat.
    QObject::disconnect(&repeat_, &QTimer::timeout, nullptr, nullptr);
    QObject::connect(&repeat_, &QTimer::timeout, [this] {
        // The flag is reset first: a listener may end, and free, this sensor as it hears the fix.
        const bool heard = std::exchange(heardSinceTick_, false);
        if (!heard && last_) updated.emit(*last_);
    });
    repeat_.start();
    source_->startUpdates();
}

void QtGeoSensor::stop() {
    if (!running_) return;
    running_ = false;
    repeat_.stop();
    if (source_) {
        source_->stopUpdates();
        QObject::disconnect(source_.get(), nullptr, &repeat_, nullptr);
    }
}

void QtGeoSensor::report(const QGeoPositionInfo& info) {
    if (!running_ || !info.isValid()) return;
    const QGeoCoordinate c = info.coordinate();
    last_ = stage::GeoFix{c.latitude(), c.longitude()};
    heardSinceTick_ = true;
    updated.emit(*last_);
}

}  // namespace platform
