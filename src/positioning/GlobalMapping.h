#pragma once
// The conversion of a position fix into the town map. The town centre lies under a grid of 6 rows by 7
// columns of grid areas of 0.01 degree; each area holds 10 x 10 blocks of 0.001 degree and each block
// 10 x 10 pieces of 0.0001 degree. A hand-set table places each mapped area on the map (a pan-position
// target and a marker position); the block and piece digits of the fix add offsets that grow linearly
// with them. The start-up locate and the locate-me dialog each own one, with map vectors of their own,
// and both write their results into the same four members of the app.

#include <QString>
#include <functional>
#include <optional>

namespace positioning {

// What a conversion found: an area of the table, an area the table leaves silent or blank (nothing moves),
// or a fix outside the grid.
enum class AreaKind { Mapped, Silent, Blank, OffGrid };

// A count of 0.00001-degree units. Fixes are cut to five decimals, and everything after the cut is
// whole-number arithmetic on these counts, so that no binary fraction ever decides a grid cell.
using Units = long long;

// Steps of the pan-position target per latitude (right) and longitude (left) block digit.
struct MapVectors {
    double leftNumX, leftNumY, rightNumX, rightNumY;
};
inline constexpr MapVectors kStartUpVectors{46, 70.7, 97, 63};
inline constexpr MapVectors kDialogVectors{45, 70, 96, 63.8};

// The four results that both users share: the pan-position target and the marker's point.
struct Results {
    double& MoveX2;
    double& MoveY2;
    double& markerX;
    double& markerY;
};

class GlobalMapping {
public:
    // `originLatitude` and `originLongitude` are the southern edge of row A and the western edge of column a,
    // whole multiples of 0.01 degree. `apply` moves the map and the marker to the results of a mapped fix.
    GlobalMapping(double originLatitude, double originLongitude, MapVectors vectors, Results results,
                  std::function<void()> apply);

    // The cut to five decimals, toward zero.
    static double cut(double degrees);

    // Input preparation: the measured values, then the corrected ones, the measured moved by the offset
    // in force.
    void prepare(double latitude, double longitude);
    // The second step alone, for the same measured values with another offset.
    void correct();
    // The conversion proper, on corrected values; a mapped fix sets the results, adds the offsets and
    // applies.
    AreaKind prosece1(double latitude, double longitude);
    // The kind of a grid area by its code ("Cd"); off-grid for a code that names none.
    static AreaKind kindOf(const QString& areaCode);

    // The block digit of the corrected latitude or longitude inside the area whose base is given, and the
    // piece digit inside the block whose base is given; each is stored in its field and returned.
    QString LatAreaMaping(double base);
    QString LongAreaMaping(double base);
    QString LatBlockMaping(double base);
    QString LongBlockMaping(double base);

    // Adds the block offset of a block code to all four results, the piece offset of a piece code to the
    // marker; a code that is not two digits adds nothing.
    void BlockCal(const QString& code);
    void PeaceCal(const QString& code);

    // The measured and the corrected values in degrees, each the double nearest its whole count of units.
    double Lat = 0, Long = 0;
    double LatMove = 0, LongMove = 0;
    // The offset in force, in degrees: the normal one, a tenth of a unit, which the cut takes off again so
    // that the corrected values are the measured ones, or the locate-me page's test offset. It is added
    // as the whole units it holds, so that no binary fraction decides a cell.
    static constexpr double kNormalOffset = 0.000001;
    double TesLat = kNormalOffset, TesLong = kNormalOffset;
    QString LatGlobalArea, LongGlobalArea;
    QString LatGlobalBlock, LongGlobalBlock;
    QString LatGlobalPeace, LongGlobalPeace;
    QString GlobalMappingArea, GlobalMappingBlock, GlobalMappingPeace;
    double leftNumX, leftNumY, rightNumX, rightNumY;
    static constexpr int stdNumX = 640, stdNumY = 42;
    static constexpr int markstdNumX = -640, markstdNumY = -42;
    static constexpr double markRightX = 97, markRightY = 63;
    static constexpr double markLeftX = 46, markLeftY = 70.7;

private:
    // The cut as a count of units.
    static Units cutUnits(double degrees);
    // The count of units of a value that the cut made whole, as the nearest double holds it.
    static Units units(double degrees);

    Units originLat_, originLong_;
    Results results_;
    std::function<void()> apply_;
};

}  // namespace positioning
