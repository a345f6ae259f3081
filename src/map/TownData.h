#pragma once
// The town's one description, read from the built-in town.json: the picture's shapes, the labels in four
// languages, the label clips, logo marks, wifi points, the hidden sensors and the two address tables.
// Everything the map shows and every address it reads out comes from here.

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

namespace map {

struct Texts4 {
    QString ja;
    QString en;
    QString zhHant;
    QString zhHans;
};

struct LabelRecord {
    QString id;  // "A1", "B17", ...
    double x = 0;
    double y = 0;
    Texts4 text;
};

struct LabelClipRecord {
    QString name;  // "LandHJHMc", "HonSt", ...
    double x = 0;
    double y = 0;
    double rotation = 0;
    Texts4 text;
};

struct LogoMarkRecord {
    QString name;  // "MarkSeico01"
    QString pair;  // "Sc01": the position pair's name
    bool moved = false;
    QString kind;  // the generic badge drawn for it
    double x = 0;
    double y = 0;
};

struct LandmarkSensorRecord {
    QString key;  // "lmn_post"
    bool large = false;
    double x = 0;
    double y = 0;
};

struct LandmarkRow {
    QString sensor;
    Texts4 text;  // each "<br>" + name, most with one trailing blank
};

struct BlockRecord {
    QString sensor;  // "Drevan7"
    int n = 0;
    int reports = 0;  // the block number it reads out
    std::vector<QPolygonF> outline;
};

struct DistrictRow {
    QString sensor;      // "Sencer_Drevan_Mc"
    QString ja, en, zh;  // tnjp, tnen, tnch with their separators
    // The Chinese name in Simplified characters, with the separator of tnch: the Simplified cards' and
    // map labels' form. The address line keeps to the three names above.
    QString zhHans;
    bool numbered = true;
    std::vector<QPolygonF> outline;
    std::vector<BlockRecord> blocks;   // numbered rows
    std::optional<BlockRecord> inner;  // unnumbered rows
};

struct PictureLayer {
    enum class Geometry { Rect, Polygons, Lines, Points };
    QString kind;
    Geometry geometry = Geometry::Polygons;
    std::vector<QPolygonF> shapes;  // polygons or lines
    QPolygonF points;               // Points
    double width = 0;               // lines
    double radius = 0;              // points
};

struct LotRecord {
    QString id;
    double x = 0;
    double y = 0;
    QString kind;
    QString district;
    int block = 0;
    QString street;
    QString label;  // the place label that names the building, if the map names it
    QString clip;   // the landmark clip that stands on it, if any
};

struct TownData {
    // The picture covers `extent`; the map's own area is `frame`, centred on the origin, which the pan
    // shows whole. Between the two the picture runs on over the country around the town and fades out into
    // the paper, so that it shows no edge wherever the pan may take it.
    QRectF extent;
    QRectF frame;
    std::vector<PictureLayer> picture;
    QPointF legend;
    double northDegrees = 0;
    std::vector<LabelRecord> districtLabels;
    std::vector<LabelRecord> riverLabels;
    std::vector<LabelRecord> placeLabels;
    std::vector<LabelClipRecord> landmarkClips;
    std::vector<LabelClipRecord> streetClips;
    std::vector<LabelClipRecord> signClips;
    std::vector<LogoMarkRecord> logoMarks;
    std::vector<QPointF> wifi;
    std::vector<LandmarkSensorRecord> landmarkSensors;
    std::vector<LandmarkRow> landmarkTable;
    QPolygonF smallSensor;
    QPolygonF largeSensor;
    std::vector<DistrictRow> districts;
    std::vector<LotRecord> lots;
};

// Reads a description; an error names the first thing that is missing or malformed.
struct TownLoad {
    std::optional<TownData> town;
    QString error;
};
TownLoad parseTown(const QByteArray& json);
// Reads the description from a file or resource path, such as ":/town/town.json".
TownLoad loadTown(const QString& path);

}  // namespace map
