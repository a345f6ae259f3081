#include "positioning/GlobalMapping.h"

#include <array>
#include <cmath>

namespace positioning {

namespace {

constexpr double kUnitsPerDegree = 100000;
// A double holds a five-decimal value such as 145.00005 only to its last bits, and its product with the
// units per degree may come out a hair below the whole count (14500004.999999998). A product this close
// to a whole count is that count; nothing measured lies nearer a unit's edge than a double can tell.
constexpr double kWholeTolerance = 1e-7;
// Beyond this a value is no place on Earth and takes no cut: the conversion finds it off the grid.
constexpr double kMaxDegrees = 360;
constexpr int kRows = 6;
constexpr int kColumns = 7;
constexpr Units kAreaUnits = 1000;
constexpr Units kBlockUnits = 100;
constexpr Units kPieceUnits = 10;

using K = AreaKind;
constexpr K M = K::Mapped, S = K::Silent, B = K::Blank;

// Rows A (south) to F, columns a (west) to g.
constexpr std::array<std::array<AreaKind, kColumns>, kRows> kKinds{{
    {B, S, M, M, S, B, B},  // A
    {S, M, M, M, M, S, B},  // B
    {S, M, M, M, M, M, S},  // C
    {B, M, M, M, M, M, M},  // D
    {B, B, M, M, M, M, B},  // E
    {B, B, B, S, B, B, B},  // F
}};

struct AreaValues {
    const char* code;
    double MoveX2, MoveY2, markerX, markerY;
};

constexpr AreaValues kTable[] = {
    {"Ac", 2273, -638, -2686, 684},   {"Ad", 2230, -1338, -2231, 1384}, {"Bb", 2175, 695, -2178, -650},
    {"Bc", 1710, -5, -1723, 50},      {"Bd", 1253, -704, -1268, 750},   {"Be", 813, -1268, -813, 1450},
    {"Cb", 1213, 1331, -1215, -1284}, {"Cc", 745, 630, -760, -584},     {"Cd", 302, -69, -305, 116},
    {"Ce", -162, -769, 150, 816},     {"Cf", -607, -1471, 605, 1516},   {"Db", 249, 1357, -252, -1918},
    {"Dc", -204, 1268, 203, -1218},   {"Dd", -659, 565, 658, -518},     {"De", -1123, -132, 1113, 182},
    {"Df", -1534, -762, 1568, 882},   {"Dg", -2018, -1534, 2023, 1582}, {"Ec", -1166, 1352, 1166, -1852},
    {"Ed", -1620, 1203, 1621, -1152}, {"Ee", -2075, 503, 2076, -452},   {"Ef", -2254, -199, 2531, 248},
};

const QString kLatError = QStringLiteral("Lating Num Error");
const QString kLongError = QStringLiteral("Long Num Error");

// The two digits of a code, or nothing if it is not two decimal digits.
std::optional<std::pair<int, int>> digits(const QString& code) {
    if (code.size() != 2 || !code[0].isDigit() || !code[1].isDigit() || code[0].unicode() > '9' ||
        code[1].unicode() > '9')
        return std::nullopt;
    return std::pair{code[0].unicode() - '0', code[1].unicode() - '0'};
}

QString digit(Units d) {
    return QString::number(d);
}

bool onEarth(double degrees) {
    return std::isfinite(degrees) && std::abs(degrees) <= kMaxDegrees;
}

double degreesOf(Units u) {
    return static_cast<double>(u) / kUnitsPerDegree;
}

}  // namespace

GlobalMapping::GlobalMapping(double originLatitude, double originLongitude, MapVectors vectors,
                             Results results, std::function<void()> apply)
    : leftNumX(vectors.leftNumX),
      leftNumY(vectors.leftNumY),
      rightNumX(vectors.rightNumX),
      rightNumY(vectors.rightNumY),
      originLat_(units(originLatitude)),
      originLong_(units(originLongitude)),
      results_(results),
      apply_(std::move(apply)) {}

Units GlobalMapping::cutUnits(double degrees) {
    const double scaled = degrees * kUnitsPerDegree;
    const double whole = std::round(scaled);
    return static_cast<Units>(std::abs(scaled - whole) <= kWholeTolerance ? whole : std::trunc(scaled));
}

double GlobalMapping::cut(double degrees) {
    return onEarth(degrees) ? degreesOf(cutUnits(degrees)) : degrees;
}

Units GlobalMapping::units(double degrees) {
    return std::llround(degrees * kUnitsPerDegree);
}

void GlobalMapping::prepare(double latitude, double longitude) {
    Lat = cut(latitude);
    Long = cut(longitude);
    correct();
}

void GlobalMapping::correct() {
    // The measured value is a whole count of units; the offset adds the whole units it holds, and the
    // cut drops the rest of it, toward zero.
    auto moved = [](double measured, double offset) {
        return onEarth(measured) && onEarth(offset) ? degreesOf(units(measured) + cutUnits(offset))
                                                    : measured;
    };
    LatMove = moved(Lat, TesLat);
    LongMove = moved(Long, TesLong);
}

AreaKind GlobalMapping::kindOf(const QString& areaCode) {
    if (areaCode.size() != 2) return K::OffGrid;
    const int row = areaCode[0].unicode() - 'A';
    const int column = areaCode[1].unicode() - 'a';
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return K::OffGrid;
    return kKinds[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

QString GlobalMapping::LatAreaMaping(double base) {
    LatGlobalBlock = digit((units(LatMove) - units(base)) / kBlockUnits % 10);
    return LatGlobalBlock;
}

QString GlobalMapping::LongAreaMaping(double base) {
    LongGlobalBlock = digit((units(LongMove) - units(base)) / kBlockUnits % 10);
    return LongGlobalBlock;
}

QString GlobalMapping::LatBlockMaping(double base) {
    LatGlobalPeace = digit((units(LatMove) - units(base)) / kPieceUnits % 10);
    return LatGlobalPeace;
}

QString GlobalMapping::LongBlockMaping(double base) {
    LongGlobalPeace = digit((units(LongMove) - units(base)) / kPieceUnits % 10);
    return LongGlobalPeace;
}

AreaKind GlobalMapping::prosece1(double latitude, double longitude) {
    LatMove = latitude;
    LongMove = longitude;
    // A fix that is no place on Earth, or not even a number, lies outside the grid.
    const bool latOk = std::isfinite(latitude) && std::abs(latitude) <= 90;
    const bool longOk = std::isfinite(longitude) && std::abs(longitude) <= 180;
    const Units uLat = latOk ? units(latitude) - originLat_ : -1;
    const Units uLong = longOk ? units(longitude) - originLong_ : -1;
    if (uLat >= 0 && uLat / kAreaUnits < kRows) {
        const Units row = uLat / kAreaUnits;
        const Units areaBase = originLat_ + row * kAreaUnits;
        LatAreaMaping(degreesOf(areaBase));
        LatBlockMaping(degreesOf(areaBase + (uLat % kAreaUnits) / kBlockUnits * kBlockUnits));
        LatGlobalArea = QChar(static_cast<char16_t>(u'A' + row));
    } else {
        LatGlobalArea = kLatError;
    }
    if (uLong >= 0 && uLong / kAreaUnits < kColumns) {
        const Units column = uLong / kAreaUnits;
        const Units areaBase = originLong_ + column * kAreaUnits;
        LongAreaMaping(degreesOf(areaBase));
        // Column a is mapped nowhere; it takes no piece digit.
        if (column != 0)
            LongBlockMaping(degreesOf(areaBase + (uLong % kAreaUnits) / kBlockUnits * kBlockUnits));
        LongGlobalArea = QChar(static_cast<char16_t>(u'a' + column));
    } else {
        LongGlobalArea = kLongError;
    }
    GlobalMappingArea = LatGlobalArea + LongGlobalArea;
    GlobalMappingBlock = LatGlobalBlock + LongGlobalBlock;
    GlobalMappingPeace = LatGlobalPeace + LongGlobalPeace;
    const AreaKind kind = kindOf(GlobalMappingArea);
    if (kind != K::Mapped) return kind;
    for (const AreaValues& v : kTable) {
        if (GlobalMappingArea != QLatin1String(v.code)) continue;
        results_.MoveX2 = v.MoveX2;
        results_.MoveY2 = v.MoveY2;
        results_.markerX = v.markerX;
        results_.markerY = v.markerY;
        break;
    }
    BlockCal(GlobalMappingBlock);
    PeaceCal(GlobalMappingPeace);
    if (apply_) apply_();
    return kind;
}

void GlobalMapping::BlockCal(const QString& code) {
    const auto d = digits(code);
    if (!d) return;
    const auto [i, j] = *d;
    results_.MoveX2 += stdNumX - i * rightNumX - j * leftNumX;
    results_.MoveY2 += stdNumY + i * rightNumY - j * leftNumY;
    results_.markerX += markstdNumX + i * markRightX + j * markLeftX;
    results_.markerY += markstdNumY - i * markRightY + j * markLeftY;
}

void GlobalMapping::PeaceCal(const QString& code) {
    const auto d = digits(code);
    if (!d) return;
    const auto [p, q] = *d;
    results_.markerX += (markstdNumX + p * markRightX + q * markLeftX) / 10;
    results_.markerY += (markstdNumY - p * markRightY + q * markLeftY) / 10;
}

}  // namespace positioning
