/*
 * Turns the town's JSON text into a TownData, or into one message that names the first fault.
 * loadTown reads the bytes and hands them to parseTown, which walks the root object key by key and
 * passes a single Reader to the helpers for labels, clips, blocks and picture layers. The Reader
 * collects the error while the helpers go on with default values, so nothing read counts until
 * parseTown has checked ok() at the end.
 */
#include "map/TownData.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace map {

namespace {

// Lines that name no width, such as the railway, are drawn this wide.
constexpr double kDefaultLineWidth = 6;

// Reading stops at the first fault; the message says where it is.
class Reader {
public:
    // Empty as long as no fault has been found; ok() rests on that.
    QString error;

    bool ok() const { return error.isEmpty(); }

    // Later faults are dropped, because they often follow from the first. The joined text always
    // holds the colon, so a fault can't leave the error empty.
    void fail(const QString& where, const QString& what) {
        if (error.isEmpty()) error = where + QStringLiteral(": ") + what;
    }

    // Tells an absent key from one of the wrong type: only an absent key is undefined, while a
    // JSON null passes here and is left to the caller's type check.
    QJsonValue need(const QJsonObject& o, const char* key, const QString& where) {
        QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined()) fail(where, QStringLiteral("missing \"%1\"").arg(QLatin1String(key)));
        return v;
    }

    // A missing key is reported by need alone, and the type check skips it. In both cases the
    // result is an empty string and reading goes on.
    QString text(const QJsonObject& o, const char* key, const QString& where) {
        const QJsonValue v = need(o, key, where);
        if (!v.isUndefined() && !v.isString())
            fail(where, QStringLiteral("\"%1\" is not a text").arg(QLatin1String(key)));
        return v.toString();
    }

    // Follows the same pattern as text, with 0 as the value after a fault.
    double number(const QJsonObject& o, const char* key, const QString& where) {
        const QJsonValue v = need(o, key, where);
        if (!v.isUndefined() && !v.isDouble())
            fail(where, QStringLiteral("\"%1\" is not a number").arg(QLatin1String(key)));
        return v.toDouble();
    }

    Texts4 texts(const QJsonObject& o, const QString& where) {
        return {text(o, "ja", where), text(o, "en", where), text(o, "zhHant", where),
                text(o, "zhHans", where)};
    }

    // Pairs up a flat list: [0, 0, 10, 0, 10, 5] becomes the three points (0, 0), (10, 0) and (10,
    // 5). An empty list is accepted and gives no points; an odd count or a value that is not a
    // list is a fault.
    QPolygonF ring(const QJsonValue& v, const QString& where) {
        QPolygonF p;
        const QJsonArray a = v.toArray();
        if (!v.isArray() || a.size() % 2 != 0) {
            fail(where, QStringLiteral("a point list must hold x, y pairs"));
            return p;
        }
        p.reserve(a.size() / 2);
        for (qsizetype i = 0; i + 1 < a.size(); i += 2) p << QPointF(a[i].toDouble(), a[i + 1].toDouble());
        return p;
    }

    // The first element decides the form: a number means that the whole list is one ring, anything
    // else that each element is a ring of its own. An empty list gives no rings.
    std::vector<QPolygonF> rings(const QJsonValue& v, const QString& where) {
        std::vector<QPolygonF> out;
        const QJsonArray a = v.toArray();
        // One ring as a flat list, or several as a list of lists.
        if (!a.isEmpty() && a.first().isDouble()) {
            out.push_back(ring(v, where));
            return out;
        }
        for (const auto& r : a) out.push_back(ring(r, where));
        return out;
    }

    // For lists at the top level that must be present. After a fault it returns an empty list, so
    // the callers' loops simply do nothing.
    QJsonArray array(const QJsonObject& o, const char* key) {
        const QJsonValue v = need(o, key, QStringLiteral("town"));
        if (!v.isUndefined() && !v.isArray())
            fail(QStringLiteral("town"), QStringLiteral("\"%1\" is not a list").arg(QLatin1String(key)));
        return v.toArray();
    }
};

// The id is first read without a check to build the place name for messages, then read again
// through text, which reports it if it is missing.
std::vector<LabelRecord> labels(Reader& r, const QJsonArray& a, const char* group) {
    std::vector<LabelRecord> out;
    for (const auto& v : a) {
        const QJsonObject o = v.toObject();
        const QString where =
            QStringLiteral("%1 %2").arg(QLatin1String(group), o.value(QLatin1String("id")).toString());
        out.push_back(
            {r.text(o, "id", where), r.number(o, "x", where), r.number(o, "y", where), r.texts(o, where)});
    }
    return out;
}

// Unlike the other fields, the rotation may be left out and is then 0.
std::vector<LabelClipRecord> clips(Reader& r, const QJsonArray& a, const char* group) {
    std::vector<LabelClipRecord> out;
    for (const auto& v : a) {
        const QJsonObject o = v.toObject();
        const QString where =
            QStringLiteral("%1 %2").arg(QLatin1String(group), o.value(QLatin1String("name")).toString());
        out.push_back({r.text(o, "name", where), r.number(o, "x", where), r.number(o, "y", where),
                       o.value(QLatin1String("rotation")).toDouble(), r.texts(o, where)});
    }
    return out;
}

BlockRecord block(Reader& r, const QJsonObject& o, const QString& district) {
    const QString where = district + QStringLiteral(" / ") + o.value(QLatin1String("sensor")).toString();
    BlockRecord b;
    b.sensor = r.text(o, "sensor", where);
    // May be left out, and then counts as 1.
    b.n = static_cast<int>(o.value(QLatin1String("n")).toDouble(1));
    // Falls back to n, so n has to be read first: a block with n 7 and no \"reports\" reads out 7.
    b.reports = static_cast<int>(o.value(QLatin1String("reports")).toDouble(b.n));
    b.outline = r.rings(r.need(o, "outline", where), where);
    return b;
}

// The first key found, in the order rect, polygons, lines, points, settles the geometry; further
// ones are ignored. A layer with none of them is a fault.
PictureLayer layer(Reader& r, const QJsonObject& o) {
    PictureLayer l;
    l.kind = r.text(o, "kind", QStringLiteral("picture"));
    const QString where = QStringLiteral("picture layer ") + l.kind;
    if (o.contains(QLatin1String("rect"))) {
        const QJsonArray a = o.value(QLatin1String("rect")).toArray();
        l.geometry = PictureLayer::Geometry::Rect;
        if (a.size() == 4) {
            // A rectangle becomes an ordinary closed polygon of five points, the last equal to the
            // first, so it is stored in shapes as polygons are.
            QPolygonF p(QRectF(a[0].toDouble(), a[1].toDouble(), a[2].toDouble(), a[3].toDouble()));
            l.shapes.push_back(p);
        } else {
            r.fail(where, QStringLiteral("a rect is x, y, w, h"));
        }
    } else if (o.contains(QLatin1String("polygons"))) {
        l.geometry = PictureLayer::Geometry::Polygons;
        l.shapes = r.rings(o.value(QLatin1String("polygons")), where);
    } else if (o.contains(QLatin1String("lines"))) {
        l.geometry = PictureLayer::Geometry::Lines;
        l.shapes = r.rings(o.value(QLatin1String("lines")), where);
        l.width = o.value(QLatin1String("width")).toDouble(kDefaultLineWidth);
    } else if (o.contains(QLatin1String("points"))) {
        l.geometry = PictureLayer::Geometry::Points;
        // Points are one flat list of pairs, so this calls ring and not rings. The radius has no
        // default, unlike the width of lines.
        l.points = r.ring(o.value(QLatin1String("points")), where);
        l.radius = r.number(o, "radius", where);
    } else {
        r.fail(where, QStringLiteral("no rect, polygons, lines or points"));
    }
    return l;
}

}  // namespace

TownLoad parseTown(const QByteArray& json) {
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    // Broken JSON gives a null document; a list at the top level parses but is refused too, since
    // every lookup below needs an object.
    if (doc.isNull() || !doc.isObject()) {
        return {std::nullopt, QStringLiteral("town: not a JSON object (%1 at byte %2)")
                                  .arg(parseError.errorString())
                                  .arg(parseError.offset)};
    }
    const QJsonObject root = doc.object();
    Reader r;
    TownData t;
    const QJsonArray extent = r.array(root, "extent");
    if (extent.size() == 4) {
        t.extent =
            QRectF(extent[0].toDouble(), extent[1].toDouble(), extent[2].toDouble(), extent[3].toDouble());
    } else {
        r.fail(QStringLiteral("town"), QStringLiteral("\"extent\" is x, y, w, h"));
    }
    // Read after the extent, which it is checked against. With a wrong count t.frame stays empty,
    // and the test below reports that as well.
    const QJsonArray frame = r.array(root, "frame");
    if (frame.size() == 4) {
        t.frame = QRectF(frame[0].toDouble(), frame[1].toDouble(), frame[2].toDouble(), frame[3].toDouble());
    }
    // A frame that touches or equals the extent still passes.
    if (!t.extent.contains(t.frame) || t.frame.isEmpty()) {
        r.fail(QStringLiteral("town"), QStringLiteral("\"frame\" is x, y, w, h within the extent"));
    }
    for (const auto& v : r.array(root, "picture")) t.picture.push_back(layer(r, v.toObject()));
    // The legend and the north angle are optional: absent values read as 0, which puts the legend
    // at the origin.
    const QJsonObject legend = root.value(QLatin1String("legend")).toObject();
    t.legend =
        QPointF(legend.value(QLatin1String("x")).toDouble(), legend.value(QLatin1String("y")).toDouble());
    t.northDegrees = root.value(QLatin1String("northDegrees")).toDouble();
    t.districtLabels = labels(r, r.array(root, "districtLabels"), "district label");
    t.riverLabels = labels(r, r.array(root, "riverLabels"), "river label");
    t.placeLabels = labels(r, r.array(root, "placeLabels"), "place label");
    t.landmarkClips = clips(r, r.array(root, "landmarkClips"), "landmark clip");
    t.streetClips = clips(r, r.array(root, "streetClips"), "street clip");
    t.signClips = clips(r, r.array(root, "signClips"), "sign clip");
    for (const auto& v : r.array(root, "logoMarks")) {
        const QJsonObject o = v.toObject();
        const QString where = QStringLiteral("logo mark ") + o.value(QLatin1String("name")).toString();
        // Name and position are required; pair and kind may be absent and are then empty, and
        // moved is then false.
        t.logoMarks.push_back({r.text(o, "name", where), o.value(QLatin1String("pair")).toString(),
                               o.value(QLatin1String("moved")).toBool(),
                               o.value(QLatin1String("kind")).toString(), r.number(o, "x", where),
                               r.number(o, "y", where)});
    }
    for (const auto& v : r.array(root, "wifi")) {
        const QJsonObject o = v.toObject();
        t.wifi.emplace_back(r.number(o, "x", QStringLiteral("wifi")),
                            r.number(o, "y", QStringLiteral("wifi")));
    }
    for (const auto& v : r.array(root, "landmarkSensors")) {
        const QJsonObject o = v.toObject();
        const QString where = QStringLiteral("landmark sensor ") + o.value(QLatin1String("key")).toString();
        // The size must be given, but any text other than \"large\" makes a small sensor.
        t.landmarkSensors.push_back({r.text(o, "key", where),
                                     r.text(o, "size", where) == QStringLiteral("large"),
                                     r.number(o, "x", where), r.number(o, "y", where)});
    }
    for (const auto& v : r.array(root, "landmarkTable")) {
        const QJsonObject o = v.toObject();
        const QString where = QStringLiteral("landmark row ") + o.value(QLatin1String("sensor")).toString();
        t.landmarkTable.push_back({r.text(o, "sensor", where), r.texts(o, where)});
    }
    const QJsonObject shapes = root.value(QLatin1String("sensorShapes")).toObject();
    // Both shapes are required: an absent one reaches ring as a value that is not a list, and that
    // is a fault.
    t.smallSensor = r.ring(shapes.value(QLatin1String("small")), QStringLiteral("sensorShapes small"));
    t.largeSensor = r.ring(shapes.value(QLatin1String("large")), QStringLiteral("sensorShapes large"));
    for (const auto& v : r.array(root, "districts")) {
        const QJsonObject o = v.toObject();
        DistrictRow d;
        // Read ahead of the other fields because their messages use it to say which district is
        // meant.
        d.sensor = r.text(o, "sensor", QStringLiteral("district"));
        const QString where = QStringLiteral("district ") + d.sensor;
        d.ja = r.text(o, "ja", where);
        d.en = r.text(o, "en", where);
        d.zh = r.text(o, "zh", where);
        d.zhHans = r.text(o, "zhHans", where);
        d.numbered = r.text(o, "kind", where) == QStringLiteral("numbered");
        d.outline = r.rings(r.need(o, "outline", where), where);
        // The kind decides which part is read: a numbered district needs at least one block, and
        // any other kind needs the key \"inner\".
        if (d.numbered) {
            for (const auto& b : o.value(QLatin1String("blocks")).toArray())
                d.blocks.push_back(block(r, b.toObject(), d.sensor));
            if (d.blocks.empty()) r.fail(where, QStringLiteral("a numbered district needs blocks"));
        } else {
            const QJsonValue inner = r.need(o, "inner", where);
            // The key must exist, but a value that is not an object, such as null, is accepted and
            // leaves the district without an inner block.
            if (inner.isObject()) d.inner = block(r, inner.toObject(), d.sensor);
        }
        t.districts.push_back(std::move(d));
    }
    // Lots go past the Reader's checks: an absent list gives no lots, and absent fields become
    // empty texts or 0 without a fault.
    for (const auto& v : root.value(QLatin1String("lots")).toArray()) {
        const QJsonObject o = v.toObject();
        t.lots.push_back(
            {o.value(QLatin1String("id")).toString(), o.value(QLatin1String("x")).toDouble(),
             o.value(QLatin1String("y")).toDouble(), o.value(QLatin1String("kind")).toString(),
             o.value(QLatin1String("district")).toString(), o.value(QLatin1String("block")).toInt(),
             o.value(QLatin1String("street")).toString(), o.value(QLatin1String("label")).toString(),
             o.value(QLatin1String("clip")).toString()});
    }
    // The one place where collected faults take effect: the partly filled town is dropped and the
    // message returned, for example town: wifi: missing \"x\".
    if (!r.ok()) return {std::nullopt, QStringLiteral("town: ") + r.error};
    return {std::move(t), QString()};
}

// A file that can't be opened gives an error in the same form as a parse fault, so a caller has
// one result to check.
TownLoad loadTown(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {std::nullopt, QStringLiteral("town: cannot read ") + path};
    return parseTown(f.readAll());
}

}  // namespace map
