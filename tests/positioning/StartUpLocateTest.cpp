// The start-up locate: the first fix of the run glides the map and places the marker, the second ends the
// listening; without a sensor, or for a fix off the grid, the map shows the default view at once.

#include <gtest/gtest.h>

#include "app/AppRoot.h"
#include "map/MapLayers.h"
#include "positioning/GlobalMapping.h"
#include "support/FakeServices.h"

namespace {

struct StartUpLocateTest : ::testing::Test {
    fakes::App a;
    void start(bool sensor) {
        a.geo.supported = sensor;
        a.store.values = {{QStringLiteral("startCounter"), 3}, {QStringLiteral("MsgBoxLanguage"), 1}};
        a.start();
    }
    // A fix given in units of 0.00001 degree from the grid's origin, with further digits as a receiver gives.
    void fix(int uLat, int uLong) {
        a.geo.updated.emit({(4300000 + uLat + 0.3) / 100000.0, (14500000 + uLong + 0.3) / 100000.0});
    }
    QPointF pan() { return a.root->mapBox().pos(); }
    QPointF marker() { return a.root->mapBox().nowPoint->pos(); }
};

TEST_F(StartUpLocateTest, WithoutASensorTheMapShowsTheDefaultViewAtOnce) {
    start(false);
    EXPECT_EQ(pan(), QPointF(-1415, -477));
    EXPECT_EQ(a.root->GeoLocationNum, 0);
    EXPECT_FALSE(a.geo.running);
}

TEST_F(StartUpLocateTest, TheFirstFixGlidesTheMapAndTheSecondEndsTheListening) {
    start(true);
    EXPECT_TRUE(a.geo.running);
    EXPECT_EQ(a.geo.interval, 500);
    a.root->mapBox().setPos(-900, -200);  // the user has moved the map meanwhile
    fix(2337, 3777);                      // area Cd, block 37, piece 37
    EXPECT_TRUE(a.root->mapBox().nowPoint->visible());
    EXPECT_NEAR(marker().x(), -334.7, 1e-9);
    EXPECT_NEAR(marker().y(), 406.29, 1e-9);
    EXPECT_EQ(pan(), QPointF(-900, -200)) << "the glide starts where the map stands";
    a.run(0.5);
    EXPECT_GT(pan().x(), -900);
    a.run(0.6);
    EXPECT_NEAR(pan().x(), 329, 1e-9);
    EXPECT_NEAR(pan().y(), -332.9, 1e-9);
    fix(100, 100);
    EXPECT_EQ(a.root->GeoLocationNum, 2);
    EXPECT_FALSE(a.geo.running) << "the second update ends the listening";
    EXPECT_NEAR(marker().x(), -334.7, 1e-9) << "and is not converted";
}

TEST_F(StartUpLocateTest, AFixOffTheGridShowsTheDefaultViewAndAnUnmappedOneMovesNothing) {
    start(true);
    const QPointF parked = marker();
    a.root->mapBox().setPos(-100, -100);
    fix(9000, 100);  // north of row F
    EXPECT_EQ(pan(), QPointF(-1415, -477));
    EXPECT_FALSE(a.geo.running);
    EXPECT_EQ(a.root->GeoLocationNum, 1);
    EXPECT_EQ(marker(), parked);

    fakes::App b;
    b.geo.supported = true;
    b.store.values = a.store.values;
    b.start();
    b.root->mapBox().setPos(-100, -100);
    b.geo.updated.emit({(4300000 + 450 + 0.3) / 100000.0, (14500000 + 4560 + 0.3) / 100000.0});  // Ae
    EXPECT_EQ(b.root->mapBox().pos(), QPointF(-100, -100));
    EXPECT_TRUE(b.geo.running);
    b.geo.updated.emit({43.0, 145.0});
    EXPECT_FALSE(b.geo.running);
}

}  // namespace
