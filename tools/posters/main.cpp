// posters: draws the printed matter that the web space serves, the event flyers and the rubbish calendars.
// Each poster is one SVG drawing; posters.json says which JPEGs to make of it, each at a width of its own
// (a flyer and its thumbnail come from the same drawing), the height following the drawing's proportions.
// A drawing that does not parse, or a JPEG that cannot be written, fails the build with its name.
//
//   posters --in DIR --out DIR [--only NAME ...]

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kJpegQuality = 90;

void fail(const QString& message) {
    std::fprintf(stderr, "posters: %s\n", qPrintable(message));
}

// The drawing at the given width, on white, so that any part left unpainted prints as paper.
bool draw(QSvgRenderer& renderer, int width, const QString& path, QString& problem) {
    const QRectF box = renderer.viewBoxF();
    if (box.width() <= 0 || box.height() <= 0) {
        problem = QStringLiteral("the drawing has no viewBox");
        return false;
    }
    const int height = static_cast<int>(std::lround(width * box.height() / box.width()));
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    renderer.render(&p, QRectF(0, 0, width, height));
    p.end();
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!image.save(path, "JPEG", kJpegQuality)) {
        problem = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Draws the flyers and calendars from their SVG drawings."));
    cli.addHelpOption();
    const QCommandLineOption inDir(
        QStringLiteral("in"), QStringLiteral("The drawings and their posters.json."), QStringLiteral("dir"));
    const QCommandLineOption outDir(QStringLiteral("out"),
                                    QStringLiteral("The web space folder the JPEGs' paths start from."),
                                    QStringLiteral("dir"));
    const QCommandLineOption only(QStringLiteral("only"),
                                  QStringLiteral("Draw only drawings whose name starts so."),
                                  QStringLiteral("prefix"));
    cli.addOptions({inDir, outDir, only});
    cli.process(app);
    for (const auto& o : {inDir, outDir}) {
        if (!cli.isSet(o)) {
            fail(QStringLiteral("--%1 is needed").arg(o.names().first()));
            return 2;
        }
    }
    const QString in = cli.value(inDir);
    const QString out = cli.value(outDir);

    const QString listPath = in + QStringLiteral("/posters.json");
    QFile list(listPath);
    if (!list.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("cannot read %1").arg(listPath));
        return 1;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(list.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        fail(QStringLiteral("%1: %2 at byte %3").arg(listPath, error.errorString()).arg(error.offset));
        return 1;
    }

    // { "drawing.svg": [ {"file": "path/under/out.jpg", "width": 1000}, ... ], ... }
    const QStringList prefixes = cli.values(only);
    const QJsonObject posters = doc.object();
    int made = 0;
    bool ok = true;
    for (auto it = posters.begin(); it != posters.end(); ++it) {
        const QString drawing = it.key();
        if (!prefixes.isEmpty() && std::none_of(prefixes.begin(), prefixes.end(),
                                                [&](const QString& p) { return drawing.startsWith(p); }))
            continue;
        QSvgRenderer renderer;
        if (!renderer.load(in + QLatin1Char('/') + drawing)) {
            fail(QStringLiteral("%1: the drawing does not parse").arg(drawing));
            ok = false;
            continue;
        }
        const QJsonArray sizes = it.value().toArray();
        if (sizes.isEmpty()) {
            fail(QStringLiteral("%1: no JPEG to make of it").arg(drawing));
            ok = false;
        }
        for (const auto& v : sizes) {
            const QJsonObject o = v.toObject();
            const QString file = o.value(QLatin1String("file")).toString();
            const int width = o.value(QLatin1String("width")).toInt(0);
            QString problem;
            if (file.isEmpty() || width <= 0)
                problem = QStringLiteral("each JPEG needs a file and a width");
            else
                draw(renderer, width, out + QLatin1Char('/') + file, problem);
            if (!problem.isEmpty()) {
                fail(QStringLiteral("%1: %2").arg(drawing, problem));
                ok = false;
                continue;
            }
            ++made;
        }
    }
    if (!ok) return 1;
    std::printf("posters: %d pictures drawn\n", made);
    return 0;
}
