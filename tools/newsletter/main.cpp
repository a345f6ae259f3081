// newsletter: draws an issue of the town's PR newsletter as a PDF. The issue is a JSON file naming its pages,
// and each page is a list of blocks placed in millimetres on an A4 sheet: filled rectangles, rules, SVG
// pictures and text. Text comes as HTML with one shared style sheet and can flow over several columns; the
// columns break between lines, never through one. Text that does not fit its block, a picture that does not
// load or a page count that differs from the one the issue declares fails the run, naming the page and the
// block, so a broken issue fails the build rather than a visitor's eye.
//
//   newsletter --src DIR --out FILE.pdf [--draft]
//
// --draft still writes the PDF when something is wrong, with each overflowing box outlined in red, to look
// at while fitting a page.

#include <QAbstractTextDocumentLayout>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

// 300 dpi keeps the text metrics fine enough for hinting not to shift the line breaks between runs; the
// pictures stay vectors, so the file does not grow with it.
constexpr int kDpi = 300;
constexpr double kPxPerMm = kDpi / 25.4;
// How far inside its ends a column asks the layout for lines, in device pixels: far less than a line.
constexpr double kColumnEdge = 0.5;

void fail(const QString& message) {
    std::fprintf(stderr, "newsletter: %s\n", qPrintable(message));
}

std::optional<QByteArray> readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("cannot read %1").arg(path));
        return std::nullopt;
    }
    return f.readAll();
}

std::optional<QJsonObject> readObject(const QString& path) {
    const auto bytes = readFile(path);
    if (!bytes) return std::nullopt;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(*bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        fail(QStringLiteral("%1: %2 at byte %3").arg(path, error.errorString()).arg(error.offset));
        return std::nullopt;
    }
    return doc.object();
}

QRectF rectOf(const QJsonObject& b) {
    return {b[QStringLiteral("x")].toDouble() * kPxPerMm, b[QStringLiteral("y")].toDouble() * kPxPerMm,
            b[QStringLiteral("w")].toDouble() * kPxPerMm, b[QStringLiteral("h")].toDouble() * kPxPerMm};
}

QColor colorOf(const QJsonObject& b, const QString& key, const QColor& fallback) {
    const QString name = b[key].toString();
    if (name.isEmpty()) return fallback;
    const QColor c = QColor::fromString(name);
    return c.isValid() ? c : fallback;
}

// The bottoms of all laid-out lines in document coordinates, in order. These are the only places where a
// column may end. Lines inside table cells count too, which lets a table run on into the next column.
std::vector<std::pair<double, double>> lineSpans(QTextDocument& doc) {
    std::vector<std::pair<double, double>> spans;
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QRectF box = layout->blockBoundingRect(block);
        const QTextLayout* tl = block.layout();
        if (!tl) continue;
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine line = tl->lineAt(i);
            const double top = box.top() + line.y();
            spans.emplace_back(top, top + line.height());
        }
    }
    std::sort(spans.begin(), spans.end());
    return spans;
}

// Draws the document's lines that lie between two of its line edges, each once. A column is drawn so rather
// than as the whole document under a clip: the PDF keeps every glyph drawn under a clip in its text layer,
// so a search would find the text of every column once for each column. A column's text is plain
// paragraphs, which is all a line draws: block backgrounds and tables stay in single-column texts.
void drawLines(QPainter& painter, QTextDocument& doc, double start, double end) {
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QRectF box = layout->blockBoundingRect(block);
        const QTextLayout* tl = block.layout();
        if (!tl || box.bottom() < start || box.top() > end) continue;
        painter.setPen(block.charFormat().foreground().color());
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine line = tl->lineAt(i);
            const double top = box.top() + line.y();
            if (top >= start - kColumnEdge && top + line.height() <= end + kColumnEdge)
                line.draw(&painter, box.topLeft());
        }
    }
}

class Issue {
public:
    Issue(QString src, QPdfWriter& writer) : src_(std::move(src)), writer_(writer) {}

    bool load() {
        const auto issue = readObject(QDir(src_).filePath(QStringLiteral("issue.json")));
        if (!issue) return false;
        issue_ = *issue;
        if (const QString css = issue_[QStringLiteral("style")].toString(); !css.isEmpty()) {
            const auto bytes = readFile(QDir(src_).filePath(css));
            if (!bytes) return false;
            style_ = QString::fromUtf8(*bytes);
        }
        return true;
    }

    bool draw() {
        writer_.setTitle(issue_[QStringLiteral("title")].toString());
        writer_.setCreator(QStringLiteral("zelk2_newsletter"));
        const QJsonArray pages = issue_[QStringLiteral("pages")].toArray();
        const int declared = issue_[QStringLiteral("pageCount")].toInt(-1);
        if (declared >= 0 && declared != pages.size()) {
            fail(QStringLiteral("issue.json declares %1 pages but lists %2").arg(declared).arg(pages.size()));
            return false;
        }
        paper_ = colorOf(issue_, QStringLiteral("paper"), Qt::white);
        QPainter painter(&writer_);
        if (!painter.isActive()) {
            fail(QStringLiteral("cannot open the PDF for writing"));
            return false;
        }
        painter.setRenderHint(QPainter::Antialiasing);
        bool ok = true;
        for (qsizetype p = 0; p < pages.size(); ++p) {
            if (p > 0) writer_.newPage();
            const QString source = pages[p].toString();
            const auto page = readObject(QDir(src_).filePath(source));
            if (!page) {
                ok = false;
                continue;
            }
            painter.fillRect(QRectF(0, 0, writer_.width(), writer_.height()), paper_);
            const QJsonArray blocks = (*page)[QStringLiteral("blocks")].toArray();
            for (qsizetype i = 0; i < blocks.size(); ++i) {
                const QJsonObject b = blocks[i].toObject();
                const QString where =
                    QStringLiteral("%1, block %2%3")
                        .arg(source)
                        .arg(i)
                        .arg(b.contains(QStringLiteral("name"))
                                 ? QStringLiteral(" (%1)").arg(b[QStringLiteral("name")].toString())
                                 : QString());
                painter.save();
                ok = drawBlock(painter, b, where) && ok;
                painter.restore();
            }
        }
        return ok;
    }

private:
    bool drawBlock(QPainter& painter, const QJsonObject& b, const QString& where) {
        const QString kind = b[QStringLiteral("kind")].toString();
        if (kind == QLatin1String("rect")) return drawRect(painter, b);
        if (kind == QLatin1String("line")) return drawLine(painter, b);
        if (kind == QLatin1String("svg")) return drawSvg(painter, b, where);
        if (kind == QLatin1String("text")) return drawText(painter, b, where);
        fail(QStringLiteral("%1: unknown kind '%2'").arg(where, kind));
        return false;
    }

    bool drawRect(QPainter& painter, const QJsonObject& b) {
        const QRectF r = rectOf(b);
        const double radius = b[QStringLiteral("radius")].toDouble() * kPxPerMm;
        const double stroke = b[QStringLiteral("stroke")].toDouble() * kPxPerMm;
        if (stroke > 0)
            painter.setPen(QPen(colorOf(b, QStringLiteral("line"), Qt::black), stroke));
        else
            painter.setPen(Qt::NoPen);
        painter.setBrush(b.contains(QStringLiteral("fill"))
                             ? QBrush(colorOf(b, QStringLiteral("fill"), paper_))
                             : QBrush(Qt::NoBrush));
        painter.drawRoundedRect(r, radius, radius);
        return true;
    }

    bool drawLine(QPainter& painter, const QJsonObject& b) {
        QPen pen(colorOf(b, QStringLiteral("line"), Qt::black),
                 b[QStringLiteral("width")].toDouble(0.3) * kPxPerMm);
        if (b[QStringLiteral("dashed")].toBool()) pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        const QRectF r = rectOf(b);
        painter.drawLine(r.topLeft(), r.bottomRight());
        return true;
    }

    bool drawSvg(QPainter& painter, const QJsonObject& b, const QString& where) {
        const QString path = QDir(src_).filePath(b[QStringLiteral("file")].toString());
        QSvgRenderer svg(path);
        if (!svg.isValid()) {
            fail(QStringLiteral("%1: cannot draw %2").arg(where, path));
            return false;
        }
        const QRectF r = rectOf(b);
        // Pictures are drawn for their boxes; a mismatch of shape would squash them, which is never meant.
        const QSizeF own = svg.viewBoxF().size();
        if (own.isEmpty() || std::abs(own.width() / own.height() - r.width() / r.height()) > 0.02) {
            fail(QStringLiteral("%1: %2 is %3 x %4 but its box is %5 x %6 mm")
                     .arg(where, path)
                     .arg(own.width())
                     .arg(own.height())
                     .arg(r.width() / kPxPerMm)
                     .arg(r.height() / kPxPerMm));
            return false;
        }
        svg.render(&painter, r);
        if (const double stroke = b[QStringLiteral("stroke")].toDouble() * kPxPerMm; stroke > 0) {
            painter.setPen(QPen(colorOf(b, QStringLiteral("line"), Qt::black), stroke));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r);
        }
        return true;
    }

    bool drawText(QPainter& painter, const QJsonObject& b, const QString& where) {
        QString html = b[QStringLiteral("html")].toString();
        if (const QString file = b[QStringLiteral("file")].toString(); !file.isEmpty()) {
            const auto bytes = readFile(QDir(src_).filePath(file));
            if (!bytes) return false;
            html = QString::fromUtf8(*bytes);
        }
        const QRectF box = rectOf(b);
        const int columns = std::max(1, b[QStringLiteral("columns")].toInt(1));
        const double gap = b[QStringLiteral("gap")].toDouble(5) * kPxPerMm;
        const double columnWidth = (box.width() - gap * (columns - 1)) / columns;

        QTextDocument doc;
        // Laying out against the PDF itself makes point sizes and CSS pixels come out at their printed size.
        doc.documentLayout()->setPaintDevice(&writer_);
        QFont font(b[QStringLiteral("font")].toString(QStringLiteral("Noto Sans CJK JP")));
        font.setPointSizeF(b[QStringLiteral("size")].toDouble(9));
        doc.setDefaultFont(font);
        doc.setDocumentMargin(0);
        doc.setDefaultStyleSheet(style_);
        QTextOption option = doc.defaultTextOption();
        option.setAlignment(b[QStringLiteral("align")].toString() == QLatin1String("center")
                                ? Qt::AlignHCenter
                                : Qt::AlignLeft);
        doc.setDefaultTextOption(option);
        doc.setHtml(html);
        if (columns > 1 && !doc.rootFrame()->childFrames().isEmpty()) {
            fail(QStringLiteral("%1: a text of several columns holds no table").arg(where));
            return false;
        }
        doc.setTextWidth(columnWidth);

        const double height = doc.size().height();
        const auto spans = lineSpans(doc);
        double start = 0;
        std::size_t next = 0;
        for (int c = 0; c < columns && start < height; ++c) {
            double end = start;
            while (next < spans.size() && spans[next].second - start <= box.height() + 0.5) {
                end = std::max(end, spans[next].second);
                ++next;
            }
            if (next == spans.size()) end = std::max(end, std::min(height, start + box.height()));
            painter.save();
            painter.translate(box.left() + c * (columnWidth + gap), box.top() - start);
            if (columns == 1) {
                doc.documentLayout()->draw(&painter, QAbstractTextDocumentLayout::PaintContext());
            } else {
                drawLines(painter, doc, start, end);
            }
            painter.restore();
            if (next == spans.size()) {
                start = height;
                break;
            }
            start = spans[next].first;
        }
        if (next < spans.size() || height - start > 0.5) {
            fail(QStringLiteral("%1: the text runs %2 mm past its box of %3 x %4 mm in %5 column(s)")
                     .arg(where)
                     .arg(next < spans.size() ? (spans.back().second - spans[next].first) / kPxPerMm : 0.0, 0,
                          'f', 1)
                     .arg(box.width() / kPxPerMm, 0, 'f', 1)
                     .arg(box.height() / kPxPerMm, 0, 'f', 1)
                     .arg(columns));
            painter.setClipping(false);
            painter.setPen(QPen(Qt::red, 0.4 * kPxPerMm));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box);
            return false;
        }
        return true;
    }

    QString src_;
    QPdfWriter& writer_;
    QJsonObject issue_;
    QString style_;
    QColor paper_ = Qt::white;
};

}  // namespace

int main(int argc, char* argv[]) {
    // Fonts and SVG need a GUI application, though nothing is shown.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("src"), QStringLiteral("The issue's folder, holding issue.json."),
                      QStringLiteral("dir")});
    parser.addOption({QStringLiteral("out"), QStringLiteral("The PDF to write."), QStringLiteral("file")});
    parser.addOption({QStringLiteral("draft"), QStringLiteral("Write the PDF even when a block is wrong.")});
    parser.process(app);
    const QString src = parser.value(QStringLiteral("src"));
    const QString out = parser.value(QStringLiteral("out"));
    if (src.isEmpty() || out.isEmpty()) {
        fail(QStringLiteral("both --src and --out are needed"));
        return 2;
    }
    QDir().mkpath(QFileInfo(out).absolutePath());
    // Written beside the target and moved into place, so a failed run never leaves half an issue behind.
    const QString partial = out + QStringLiteral(".part");
    bool ok = false;
    {
        QPdfWriter writer(partial);
        writer.setResolution(kDpi);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        Issue issue(src, writer);
        ok = issue.load() && issue.draw();
    }
    if (!ok && !parser.isSet(QStringLiteral("draft"))) {
        QFile::remove(partial);
        return 1;
    }
    QFile::remove(out);
    if (!QFile::rename(partial, out)) {
        fail(QStringLiteral("cannot move %1 to %2").arg(partial, out));
        return 1;
    }
    return ok ? 0 : 1;
}
