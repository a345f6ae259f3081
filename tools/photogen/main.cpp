// photogen: draws the directory's photos. Each photo is a recipe, a list of layers, each an SVG part from the
// parts library placed at a point and scale with its parameters filled in; the layers are composed into one
// SVG drawing of 600 x 480 and written as a JPEG. It also makes sure that every photo the directory's records
// name has a recipe, and names the file and the entry of any that has none, so a missing picture fails the
// build rather than a card.
//
//   photogen --parts DIR --recipes DIR --directory DIR --out DIR [--sheet FILE.png] [--only NAME ...]

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>

namespace {

// Drawing starts only after the recipes have been read in full and, when a directory is given,
// checked against the photos its records name. The chosen recipes are then drawn in parallel: each
// is composed into SVG text from part fragments, parsed, painted on white and saved. The threads
// share two things, the cache of part files and the list of problems, each behind its own mutex.
// Errors are gathered rather than thrown, so one run can report several before it ends with 1. The
// contact sheet comes last, because it loads the finished JPEGs back from the output folder.
constexpr int kWidth = 600;
constexpr int kHeight = 480;
constexpr int kJpegQuality = 88;
// Added by namedPhotos whatever the records say, so a run with --directory needs a recipe for it.
const QString kPlaceholder = QStringLiteral("coming_img.jpg");

// Only prints. The caller still has to return or clear its own ok flag, or the run goes on as if
// nothing had happened.
void fail(const QString& message) {
    std::fprintf(stderr, "photogen: %s\n", qPrintable(message));
}

// Reports the failure itself, so callers only note that there was one. JSON that parses but has an
// array at its root is refused too.
std::optional<QJsonObject> readObject(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("cannot read %1").arg(path));
        return std::nullopt;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        fail(QStringLiteral("%1: %2 at byte %3").arg(path, error.errorString()).arg(error.offset));
        return std::nullopt;
    }
    return doc.object();
}

// The defaults leave a part unturned, unscaled and opaque at the origin. readRecipes assigns each
// of these fields with fallbacks of its own, so a changed default has to be changed there as well.
struct Layer {
    QString part;
    double x = 0, y = 0, scale = 1, rotate = 0;
    bool flip = false;
    double opacity = 1;
    QMap<QString, QString> params;
};

struct Recipe {
    QString file;    // the photo's file name
    QString source;  // the recipe file it comes from
    // In painting order: a later layer covers an earlier one.
    QList<Layer> layers;
};

// The inner content of a part's SVG, its ids made unique to the layer, and its parameters filled in.
class Parts {
public:
    explicit Parts(QString dir) : dir_(std::move(dir)) {}

    // On failure this returns nothing and sets problem; on success it leaves problem untouched,
    // which matters because the drawing loop decides by problem being empty. The index has to
    // differ between the layers of one drawing, since it becomes the prefix of their ids.
    std::optional<QString> fragment(const Layer& layer, int index, QString& problem) {
        QString text;
        {
            // Held while the file is read, so threads wanting the same part read it once. The text
            // is taken out under the lock, and the slower filling in runs without it. A part that
            // cannot be opened is not cached, so each layer that names it reports it.
            std::lock_guard lock(mutex_);
            auto it = cache_.find(layer.part);
            if (it == cache_.end()) {
                QFile f(dir_ + QLatin1Char('/') + layer.part + QStringLiteral(".svg"));
                if (!f.open(QIODevice::ReadOnly)) {
                    problem = QStringLiteral("no part '%1'").arg(layer.part);
                    return std::nullopt;
                }
                it = cache_.emplace(layer.part, QString::fromUtf8(f.readAll())).first;
            }
            text = it->second;
        }
        // Cuts out what lies between the opening tag and the last closing tag, so a nested svg
        // element stays whole. The part's own width, height and viewBox go with the opening tag,
        // and its coordinates then count as units of the layer's group. A self-closed svg element
        // has no closing tag, which makes end -1 and gets it refused.
        const qsizetype open = text.indexOf(QStringLiteral("<svg"));
        const qsizetype start = open < 0 ? -1 : text.indexOf(QLatin1Char('>'), open);
        const qsizetype end = text.lastIndexOf(QStringLiteral("</svg>"));
        if (start < 0 || end < start) {
            problem = QStringLiteral("part '%1' is not an <svg> element").arg(layer.part);
            return std::nullopt;
        }
        QString body = text.mid(start + 1, end - start - 1);
        // {{name}} or {{name:default}}
        static const QRegularExpression slot(QStringLiteral("\\{\\{([A-Za-z0-9_]+)(?::([^}]*))?\\}\\}"));
        QString filled;
        qsizetype last = 0;
        // Matches are sought in body while the result grows in filled, so a parameter value that
        // itself contains double braces is not expanded again.
        for (auto m = slot.globalMatch(body); m.hasNext();) {
            const auto match = m.next();
            filled += body.mid(last, match.capturedStart() - last);
            const QString key = match.captured(1);
            if (layer.params.contains(key)) {
                // Escaped because the value lands inside XML: the ampersand in "Fish & Chips"
                // would otherwise stop the drawing from parsing. The default below goes in as
                // written, being SVG text of the part already.
                filled += layer.params.value(key).toHtmlEscaped();
            } else if (match.capturedStart(2) >= 0) {
                // The test is on the position of group 2, not its length: {{label:}} has an empty
                // default and is accepted, while {{label}} has none, gives -1 and makes the
                // parameter compulsory.
                filled += match.captured(2);
            } else {
                problem = QStringLiteral("part '%1' needs the parameter '%2'").arg(layer.part, key);
                return std::nullopt;
            }
            last = match.capturedEnd();
        }
        filled += body.mid(last);
        // Looks in body, since the slots are already gone from filled.
        for (auto it = layer.params.begin(); it != layer.params.end(); ++it) {
            if (!body.contains(QStringLiteral("{{") + it.key())) {
                problem = QStringLiteral("part '%1' has no parameter '%2'").arg(layer.part, it.key());
                return std::nullopt;
            }
        }
        // Ids are made unique to the layer, so that two parts may both define a gradient "g".
        const QString prefix = QStringLiteral("l%1_").arg(index);
        static const QRegularExpression id(QStringLiteral("\\bid=\"([^\"]+)\""));
        static const QRegularExpression ref(QStringLiteral("url\\(#([^)]+)\\)"));
        static const QRegularExpression href(QStringLiteral("href=\"#([^\"]+)\""));
        // The definition and both kinds of reference have to change together, or a reference would
        // point at nothing. In layer 2, id="g" becomes id="l2_g" and url(#g) becomes url(#l2_g).
        // The href pattern also matches inside xlink:href. This runs after the filling in, so a
        // parameter with the value url(#g) is renamed too.
        filled.replace(id, QStringLiteral("id=\"") + prefix + QStringLiteral("\\1\""));
        filled.replace(ref, QStringLiteral("url(#") + prefix + QStringLiteral("\\1)"));
        filled.replace(href, QStringLiteral("href=\"#") + prefix + QStringLiteral("\\1\""));
        return filled;
    }

private:
    QString dir_;
    std::mutex mutex_;
    std::map<QString, QString> cache_;
};

// Goes on after an error so that one run lists the faults of several files, then returns nothing
// if there was one. Files are read in name order, which keeps the order of the recipes, and so of
// the contact sheet, the same from run to run. A folder without recipes gives an empty list, not a
// failure.
std::optional<QList<Recipe>> readRecipes(const QString& dir) {
    QList<Recipe> out;
    bool ok = true;
    const auto files = QDir(dir).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    std::map<QString, QString> seen;
    for (const QString& name : files) {
        const auto obj = readObject(dir + QLatin1Char('/') + name);
        if (!obj) {
            ok = false;
            continue;
        }
        for (auto it = obj->begin(); it != obj->end(); ++it) {
            Recipe r{it.key(), name, {}};
            // Two recipes for one photo would have two threads writing the same JPEG.
            if (auto prior = seen.find(r.file); prior != seen.end()) {
                fail(QStringLiteral("%1: %2 has a recipe in %3 as well").arg(name, r.file, prior->second));
                ok = false;
            }
            // Set even for a duplicate, so a third recipe is reported against the second.
            seen[r.file] = name;
            if (!it.value().isArray()) {
                fail(QStringLiteral("%1: %2 is not a list of layers").arg(name, r.file));
                ok = false;
                continue;
            }
            for (const auto& v : it.value().toArray()) {
                // An entry that is not an object turns into an empty one and is caught below for
                // having no part. A missing number, or one of the wrong type, takes the fallback
                // given.
                const QJsonObject o = v.toObject();
                Layer l;
                l.part = o.value(QLatin1String("part")).toString();
                l.x = o.value(QLatin1String("x")).toDouble(0);
                l.y = o.value(QLatin1String("y")).toDouble(0);
                l.scale = o.value(QLatin1String("scale")).toDouble(1);
                l.rotate = o.value(QLatin1String("rotate")).toDouble(0);
                l.flip = o.value(QLatin1String("flip")).toBool(false);
                l.opacity = o.value(QLatin1String("opacity")).toDouble(1);
                const QJsonObject params = o.value(QLatin1String("params")).toObject();
                // Parameters are kept as text. A number passes through QString::number, which
                // keeps six significant digits, so a value that needs more has to be a string in
                // the recipe.
                for (auto p = params.begin(); p != params.end(); ++p)
                    l.params.insert(p.key(), p.value().isString() ? p.value().toString()
                                                                  : QString::number(p.value().toDouble()));
                if (l.part.isEmpty()) {
                    fail(QStringLiteral("%1: %2: a layer without a part").arg(name, r.file));
                    ok = false;
                }
                r.layers.push_back(l);
            }
            out.push_back(r);
        }
    }
    if (!ok) return std::nullopt;
    return out;
}

// Every photo file that a record of the directory names, with where it is named.
std::map<QString, QString> namedPhotos(const QString& dir, bool& ok) {
    std::map<QString, QString> out;
    const auto files = QDir(dir).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        const auto obj = readObject(dir + QLatin1Char('/') + name);
        if (!obj) {
            ok = false;
            continue;
        }
        const QJsonArray entries = obj->value(QLatin1String("entries")).toArray();
        for (int n = 0; n < entries.size(); ++n) {
            // emplace keeps the first place that names a photo, so a missing recipe is reported
            // once. Entries are counted from 1 in the message.
            for (const auto& p : entries[n].toObject().value(QLatin1String("photos")).toArray())
                out.emplace(p.toString(), QStringLiteral("%1: entry %2").arg(name).arg(n + 1));
        }
    }
    out.emplace(kPlaceholder, QStringLiteral("the placeholder of every list"));
    return out;
}

// Returns an empty string with problem set as soon as one layer fails.
QString compose(const Recipe& r, Parts& parts, QString& problem) {
    QString svg =
        QStringLiteral(
            "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
            "width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">\n")
            .arg(kWidth)
            .arg(kHeight);
    for (int i = 0; i < r.layers.size(); ++i) {
        const Layer& l = r.layers[i];
        const auto body = parts.fragment(l, i, problem);
        if (!body) return {};
        // SVG applies the list from right to left: the part is scaled, then turned about its own
        // origin, then moved. At x 100, y 50 and scale 2, the part's point (10, 20) lands on (120,
        // 90).
        QString transform = QStringLiteral("translate(%1 %2)").arg(l.x).arg(l.y);
        if (l.rotate != 0) transform += QStringLiteral(" rotate(%1)").arg(l.rotate);
        // A flip negates only the horizontal scale, so it mirrors about the part's own x = 0 and
        // the part then extends to the left of its x. In the example above the point lands on (80,
        // 90).
        if (l.scale != 1 || l.flip)
            transform += QStringLiteral(" scale(%1 %2)").arg(l.flip ? -l.scale : l.scale).arg(l.scale);
        svg += QStringLiteral("<g transform=\"%1\" opacity=\"%2\">\n").arg(transform).arg(l.opacity);
        svg += *body;
        svg += QStringLiteral("\n</g>\n");
    }
    svg += QStringLiteral("</svg>\n");
    return svg;
}

}  // namespace

int main(int argc, char** argv) {
    // Has to come before the application object, which picks its platform plugin on construction.
    // With offscreen no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Draws the directory's photos from SVG parts and recipes."));
    cli.addHelpOption();
    const QCommandLineOption partsDir(QStringLiteral("parts"), QStringLiteral("The parts library."),
                                      QStringLiteral("dir"));
    const QCommandLineOption recipesDir(QStringLiteral("recipes"), QStringLiteral("The recipes."),
                                        QStringLiteral("dir"));
    const QCommandLineOption directoryDir(
        QStringLiteral("directory"), QStringLiteral("The directory's data, whose photos must all exist."),
        QStringLiteral("dir"));
    const QCommandLineOption outDir(QStringLiteral("out"), QStringLiteral("Where the JPEGs go."),
                                    QStringLiteral("dir"));
    const QCommandLineOption sheet(QStringLiteral("sheet"),
                                   QStringLiteral("Also a contact sheet of what was drawn."),
                                   QStringLiteral("png"));
    const QCommandLineOption only(QStringLiteral("only"),
                                  QStringLiteral("Draw only photos whose name starts so."),
                                  QStringLiteral("prefix"));
    const QCommandLineOption svgOut(QStringLiteral("svg"), QStringLiteral("Also write the composed SVGs."));
    cli.addOptions({partsDir, recipesDir, directoryDir, outDir, sheet, only, svgOut});
    cli.process(app);
    // The directory is optional; without it the check for missing recipes is skipped.
    for (const auto& o : {partsDir, recipesDir, outDir}) {
        if (!cli.isSet(o)) {
            fail(QStringLiteral("--%1 is needed").arg(o.names().first()));
            return 2;
        }
    }

    auto recipes = readRecipes(cli.value(recipesDir));
    if (!recipes) return 1;
    bool ok = true;
    if (cli.isSet(directoryDir)) {
        std::map<QString, QString> have;
        // Built from the full list of recipes, so --only does not narrow the check.
        for (const Recipe& r : *recipes) have.emplace(r.file, r.source);
        for (const auto& [file, where] : namedPhotos(cli.value(directoryDir), ok)) {
            if (!have.count(file)) {
                fail(QStringLiteral("%1: no picture recipe for %2").arg(where, file));
                ok = false;
            }
        }
    }
    if (!ok) return 1;

    const QStringList prefixes = cli.values(only);
    QList<Recipe> chosen;
    for (const Recipe& r : *recipes) {
        // --only may be given several times, and a photo is drawn if its name starts with one of
        // the prefixes.
        if (prefixes.isEmpty() || std::any_of(prefixes.begin(), prefixes.end(),
                                              [&](const QString& p) { return r.file.startsWith(p); }))
            chosen.push_back(r);
    }
    // Done before the threads start, because saving an image does not create its folder.
    QDir().mkpath(cli.value(outDir));
    Parts parts(cli.value(partsDir));
    std::mutex failures;
    QStringList problems;
    const bool keepSvg = cli.isSet(svgOut);
    // Blocks until the last photo is done, so the locals captured by reference outlive the threads
    // and problems can be read afterwards without the lock. Renderer, image and painter are made
    // anew in each call and are not shared.
    QtConcurrent::blockingMap(chosen, [&](const Recipe& r) {
        QString problem;
        const QString svg = compose(r, parts, problem);
        QSvgRenderer renderer;
        if (problem.isEmpty() && !renderer.load(svg.toUtf8()))
            problem = QStringLiteral("the drawing does not parse");
        if (!problem.isEmpty()) {
            std::lock_guard lock(failures);
            problems << QStringLiteral("%1: %2: %3").arg(r.source, r.file, problem);
            return;
        }
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        // JPEG has no transparency, so whatever the layers leave unpainted comes out white.
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                         QPainter::SmoothPixmapTransform);
        renderer.render(&p, QRectF(0, 0, kWidth, kHeight));
        // Ends the painting before the image is saved.
        p.end();
        const QString path = cli.value(outDir) + QLatin1Char('/') + r.file;
        if (!image.save(path, "JPEG", kJpegQuality)) {
            std::lock_guard lock(failures);
            problems << QStringLiteral("%1: cannot write %2").arg(r.file, path);
        }
        if (keepSvg) {
            // The SVG's name is added to the full JPEG name: park.jpg gives park.jpg.svg.
            QFile f(path + QStringLiteral(".svg"));
            if (f.open(QIODevice::WriteOnly)) f.write(svg.toUtf8());
        }
    });
    // The threads finish in no fixed order; sorting gives the same report for the same faults.
    problems.sort();
    for (const QString& p : problems) fail(p);
    if (!problems.isEmpty()) return 1;

    if (cli.isSet(sheet) && !chosen.isEmpty()) {
        // Six across, each at a third of its size with its name beneath.
        const int columns = 6, cellW = kWidth / 3, cellH = kHeight / 3 + 18;
        // Rounds up, so a last row that is partly filled still gets its space: 13 photos give (13
        // + 5) / 6 = 3 rows.
        const int rows = (static_cast<int>(chosen.size()) + columns - 1) / columns;
        QImage out(columns * cellW, rows * cellH, QImage::Format_RGB32);
        out.fill(QColor(0x30, 0x30, 0x30));
        QPainter p(&out);
        p.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
        QFont font;
        font.setPixelSize(12);
        p.setFont(font);
        p.setPen(Qt::white);
        for (int i = 0; i < chosen.size(); ++i) {
            // A cell is 200 wide and 178 high, 160 for the picture and 18 for the name. Photo 8,
            // counting from 0, falls in column 2 of row 1, at (400, 178).
            const QRect cell((i % columns) * cellW, (i / columns) * cellH, cellW, cellH);
            QImage photo(cli.value(outDir) + QLatin1Char('/') + chosen[i].file);
            // Two pixels narrower than the cell, so the dark background shows as a line between
            // neighbours.
            p.drawImage(QRect(cell.x(), cell.y(), cellW - 2, kHeight / 3), photo);
            p.drawText(QRect(cell.x(), cell.y() + kHeight / 3, cellW, 18), Qt::AlignCenter, chosen[i].file);
        }
        p.end();
        out.save(cli.value(sheet));
    }
    // Reached only when no problem was recorded, so the number chosen is also the number drawn.
    std::printf("photogen: %d photos drawn\n", static_cast<int>(chosen.size()));
    return 0;
}
