// The conversion of a fix into the map: the band edges of the grid, the digits, the offsets' exact sums,
// the worked rows and the whole example of the block and piece offsets, and what the unmapped and
// off-grid fixes leave alone.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "positioning/DialogNaviMc.h"
#include "positioning/GlobalMapping.h"

namespace {

using positioning::AreaKind;
using positioning::GlobalMapping;

constexpr double kOriginLat = 43.00, kOriginLong = 145.00;

struct Mapping {
    double MoveX2 = 0, MoveY2 = 0, markerX = 0, markerY = 0;
    int applied = 0;
    GlobalMapping g;
    explicit Mapping(positioning::MapVectors v = positioning::kStartUpVectors)
        : g(kOriginLat, kOriginLong, v, {MoveX2, MoveY2, markerX, markerY}, [this] { ++applied; }) {}
    // A fix given as offsets from the grid's origin, in degrees of five decimals; half a unit more, as a
    // measured value would carry further digits.
    AreaKind at(double dLat, double dLong) {
        auto fix = [](double origin, double d) { return (std::round((origin + d) * 100000) + 0.5) / 100000; };
        g.prepare(fix(kOriginLat, dLat), fix(kOriginLong, dLong));
        return g.prosece1(g.LatMove, g.LongMove);
    }
};

TEST(GlobalMapping, BandEdgesAndDigits) {
    struct Case {
        double dLat, dLong;
        const char* area;
        const char* block;
        const char* piece;
    };
    const Case cases[] = {
        {0, 0.01, "Ab", "00", "00"},
        {0.05999, 0.01, "Fb", "90", "90"},
        {0.00199, 0.06999, "Ag", "19", "99"},
        {0.002, 0.012, "Ab", "22", "00"},
        {0.00809, 0.0181, "Ab", "88", "01"},
        {0.0081, 0.0181, "Ab", "88", "11"},
        {0.0037, 0.0237, "Ac", "33", "77"},
        {0.00379, 0.02379, "Ac", "33", "77"},  // the fifth decimal plays no part
    };
    for (const Case& c : cases) {
        Mapping m;
        m.at(c.dLat, c.dLong);
        SCOPED_TRACE(c.area);
        EXPECT_EQ(m.g.GlobalMappingArea, QString::fromLatin1(c.area));
        EXPECT_EQ(m.g.GlobalMappingBlock, QString::fromLatin1(c.block));
        EXPECT_EQ(m.g.GlobalMappingPeace, QString::fromLatin1(c.piece));
    }
    // Just outside each band.
    const std::pair<double, double> off[] = {{0.06, 0.01}, {-0.00001, 0.01}, {0.01, 0.07}, {0.01, -0.00001}};
    for (const auto& [dLat, dLong] : off) {
        Mapping m;
        EXPECT_EQ(m.at(dLat, dLong), AreaKind::OffGrid) << dLat << " " << dLong;
        EXPECT_EQ(m.applied, 0);
    }
    // With the normal offset the second cut gives back the measured value, all over the grid.
    Mapping m;
    for (int u = 0; u < 7000; ++u) {
        m.g.prepare((4300000 + u) / 100000.0, (14500000 + u) / 100000.0);
        ASSERT_EQ(m.g.LatMove, m.g.Lat) << u;
        ASSERT_EQ(m.g.LongMove, m.g.Long) << u;
    }
}

TEST(GlobalMapping, OffsetsAreAddedInWholeUnitsSoNoFixLandsInTheNextCell) {
    // Fixes as a sensor reporting exactly these decimals gives them. Worked in binary fractions, each row
    // comes out a unit short on an axis, on the other side of a cell's edge: 145.015 x 100000 is
    // 14501499.999999998, and 19.91452 + 0.09548 is 20.009999999999998.
    struct Case {
        double originLat, originLong;
        bool testOffset;
        double lat, lon;
        double latMove, longMove;
        const char* area;
        const char* block;
        const char* piece;
    };
    const Case cases[] = {
        {43.00, 145.00, false, 43.02337, 145.015, 43.02337, 145.015, "Cb", "35", "30"},
        {43.00, 145.00, true, 42.93452, 145.01089, 43.03, 145.015, "Db", "05", "00"},
        {43.00, 145.00, true, 42.96451, 145.00739, 43.05999, 145.0115, "Fb", "91", "95"},
        {20.00, 120.06, true, 19.91452, 120.11589, 20.01, 120.12, "Bg", "00", "00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lat << " " << c.lon);
        double x = 0, y = 0, mx = 0, my = 0;
        GlobalMapping g(c.originLat, c.originLong, positioning::kDialogVectors, {x, y, mx, my}, nullptr);
        if (c.testOffset) {
            g.TesLat = positioning::DialogNaviMc::kTestLat;
            g.TesLong = positioning::DialogNaviMc::kTestLong;
        }
        g.prepare(c.lat, c.lon);
        EXPECT_EQ(g.Lat, c.lat);
        EXPECT_EQ(g.Long, c.lon);
        EXPECT_EQ(g.LatMove, c.latMove);
        EXPECT_EQ(g.LongMove, c.longMove);
        g.prosece1(g.LatMove, g.LongMove);
        EXPECT_EQ(g.GlobalMappingArea, QString::fromLatin1(c.area));
        EXPECT_EQ(g.GlobalMappingBlock, QString::fromLatin1(c.block));
        EXPECT_EQ(g.GlobalMappingPeace, QString::fromLatin1(c.piece));
    }
}

TEST(GlobalMapping, TheWorkedRowsOfTheOffsets) {
    struct Row {
        const char* code;
        double startX, startY, dialogX, dialogY, markerX, markerY, pieceX, pieceY;
    };
    const Row rows[] = {
        {"00", 640, 42, 640, 42, -640, -42, -64, -4.2},
        {"09", 226, -594.3, 235, -588, -226, 594.3, -22.6, 59.43},
        {"18", 175, -460.6, 184, -454.2, -175, 460.6, -17.5, 46.06},
        {"37", 27, -263.9, 37, -256.6, -27, 263.9, -2.7, 26.39},
        {"38", -19, -334.6, -8, -326.6, 19, 334.6, 1.9, 33.46},
        {"61", 12, 349.3, 19, 354.8, -12, -349.3, -1.2, -34.93},
        {"90", -233, 609, -224, 616.2, 233, -609, 23.3, -60.9},
        {"99", -647, -27.3, -629, -13.8, 647, 27.3, 64.7, 2.73},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        Mapping start, dialog(positioning::kDialogVectors);
        start.g.BlockCal(QString::fromLatin1(r.code));
        dialog.g.BlockCal(QString::fromLatin1(r.code));
        EXPECT_NEAR(start.MoveX2, r.startX, 1e-9);
        EXPECT_NEAR(start.MoveY2, r.startY, 1e-9);
        EXPECT_NEAR(dialog.MoveX2, r.dialogX, 1e-9);
        EXPECT_NEAR(dialog.MoveY2, r.dialogY, 1e-9);
        EXPECT_NEAR(start.markerX, r.markerX, 1e-9);
        EXPECT_NEAR(start.markerY, r.markerY, 1e-9);
        EXPECT_NEAR(dialog.markerX, r.markerX, 1e-9);
        Mapping piece;
        piece.g.PeaceCal(QString::fromLatin1(r.code));
        EXPECT_NEAR(piece.markerX, r.pieceX, 1e-9);
        EXPECT_NEAR(piece.markerY, r.pieceY, 1e-9);
        EXPECT_EQ(piece.MoveX2, 0) << "a piece never moves the map";
    }
    // A code that is not two digits adds nothing.
    for (const char* bad : {"", "7", "3a", "123"}) {
        Mapping m;
        m.g.BlockCal(QString::fromLatin1(bad));
        m.g.PeaceCal(QString::fromLatin1(bad));
        EXPECT_EQ(m.MoveX2 + m.MoveY2 + m.markerX + m.markerY, 0) << bad;
    }
}

TEST(GlobalMapping, TheWholeExampleInBothCallers) {
    // Area Cd, block 37, piece 37.
    Mapping start, dialog(positioning::kDialogVectors);
    for (Mapping* m : {&start, &dialog}) {
        EXPECT_EQ(m->at(0.0237, 0.0377), AreaKind::Mapped);
        EXPECT_EQ(m->g.GlobalMappingArea, QStringLiteral("Cd"));
        EXPECT_EQ(m->g.GlobalMappingBlock, QStringLiteral("37"));
        EXPECT_EQ(m->g.GlobalMappingPeace, QStringLiteral("77"));
    }
    Mapping s2, d2(positioning::kDialogVectors);
    s2.at(0.0233, 0.0373);
    d2.at(0.0233, 0.0373);
    EXPECT_EQ(s2.g.GlobalMappingPeace, QStringLiteral("33"));
    // Piece code "37": the fix lies at the 3rd latitude and 7th longitude piece.
    Mapping s, d(positioning::kDialogVectors);
    s.at(0.0233, 0.0377);
    d.at(0.0233, 0.0377);
    ASSERT_EQ(s.g.GlobalMappingPeace, QStringLiteral("37"));
    EXPECT_NEAR(s.MoveX2, 329, 1e-9);
    EXPECT_NEAR(s.MoveY2, -332.9, 1e-9);
    EXPECT_NEAR(s.markerX, -334.7, 1e-9);
    EXPECT_NEAR(s.markerY, 406.29, 1e-9);
    EXPECT_NEAR(d.MoveX2, 339, 1e-9);
    EXPECT_NEAR(d.MoveY2, -325.6, 1e-9);
    EXPECT_NEAR(d.markerX, -334.7, 1e-9);
    EXPECT_EQ(s.applied, 1);
    // Converting the same fix again gives the same values: the table values come first every time.
    s.at(0.0233, 0.0377);
    EXPECT_NEAR(s.MoveX2, 329, 1e-9);
    EXPECT_EQ(s.applied, 2);
}

TEST(GlobalMapping, UnmappedAndOffGridFixesLeaveEverythingAlone) {
    Mapping m;
    m.MoveX2 = 11;
    EXPECT_EQ(m.at(0.0045, 0.0056), AreaKind::Blank);  // Aa
    // Column a takes no piece digit: on a fresh instance the piece code has one character.
    EXPECT_EQ(m.g.LongGlobalPeace, QString());
    EXPECT_EQ(m.g.GlobalMappingPeace.size(), 1);
    EXPECT_EQ(m.at(0.0045, 0.0456), AreaKind::Silent);  // Ae
    EXPECT_EQ(m.applied, 0);
    EXPECT_EQ(m.MoveX2, 11);
    // An off-grid latitude keeps the latitude digits and takes the new longitude's.
    m.at(0.0233, 0.0377);
    m.at(0.07, 0.0456);
    EXPECT_EQ(m.g.LatGlobalArea, QStringLiteral("Lating Num Error"));
    EXPECT_EQ(m.g.GlobalMappingArea, QStringLiteral("Lating Num Errore"));
    EXPECT_EQ(m.g.LatGlobalBlock, QStringLiteral("3"));
    EXPECT_EQ(m.g.LongGlobalBlock, QStringLiteral("5"));
    m.at(-1, -1);
    EXPECT_EQ(m.g.GlobalMappingArea, QStringLiteral("Lating Num ErrorLong Num Error"));
    // A fix that is no number or no place on Earth is off-grid too.
    for (double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300}) {
        Mapping n;
        n.g.prepare(bad, bad);
        EXPECT_EQ(n.g.prosece1(n.g.LatMove, n.g.LongMove), AreaKind::OffGrid);
    }
}

}  // namespace
