// The replayed position log: each start replays the log from its beginning, and stop ends the updates.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "platform/QtGeoSensor.h"

namespace {

// The sensor's updates arrive through this thread's event loop, so waiting has to keep processing
// events; a plain sleep would hear nothing. The condition is asked once more at the end, after the
// last events.
bool waitUntil(const std::function<bool()>& done, int ms = 4000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

TEST(QtGeoSensor, AReplayStartsFromTheLogsBeginningForEachListenerAndSkipsGarbledLines) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("walk.nmea"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "$GPRMC,101500.00,A,4302.1306,N,14502.9712,E,0.8,45.0,291226,,,A*60\r\n"
        "this line is no sentence at all\r\n"
        "$GPRMC,101501.00,A,4302.1330,N,14502.9748,E,0.8,45.0,291226,,,A*6B\r\n");
    // Closed before the replay opens it, so that the whole log is on disk.
    f.close();
    auto sensor = platform::QtGeoSensor::replay(path);
    ASSERT_TRUE(sensor->isSupported());
    std::vector<stage::GeoFix> heard;
    auto c = sensor->updated.connect([&](const stage::GeoFix& fix) { heard.push_back(fix); });
    sensor->setRequestedUpdateInterval(100);
    sensor->start();
    ASSERT_TRUE(waitUntil([&] { return !heard.empty(); }));
    // NMEA packs degrees and minutes together: 4302.1306 is 43 degrees and 2.1306 minutes, and
    // 2.1306 / 60 = 0.03551. The second fix, at 43.03555, lies outside the tolerance, so the two
    // cannot be confused.
    EXPECT_NEAR(heard.front().latitude, 43.03551, 1e-5);
    EXPECT_NEAR(heard.front().longitude, 145.04952, 1e-5);
    sensor->stop();
    heard.clear();
    sensor->start();
    ASSERT_TRUE(waitUntil([&] { return !heard.empty(); }));
    EXPECT_NEAR(heard.front().latitude, 43.03551, 1e-5) << "a new listener hears the log from its start";
    sensor->stop();
}

}  // namespace
