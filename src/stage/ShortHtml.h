#pragma once
// A reader for the short HTML that the app's texts are written in: <b>, <i>, <u>, <font color size
// face>, <br> and <p>, with entities. It yields lines of styled runs and keeps every space as written,
// which a general HTML reader would collapse. It takes any input, however broken, in linear time.

#include <QColor>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace stage {

// The look of a run as far as its markup sets it; whatever it leaves open comes from the field's format.
struct RunStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::optional<QColor> color;
    // An absolute size in stage units, or none for the format's size.
    std::optional<double> size;
    // Relative steps ("+2", "-1") that no absolute size encloses; they apply to the format's size.
    double sizeStep = 0;
    QString face;  // empty: the field's face

    bool operator==(const RunStyle&) const = default;
};

struct StyledRun {
    QString text;
    RunStyle style;

    bool operator==(const StyledRun&) const = default;
};

struct TextLine {
    std::vector<StyledRun> runs;  // neighbouring runs never share a style; none is empty
    RunStyle style;               // in effect where the line starts: it sizes a line without text

    bool operator==(const TextLine&) const = default;
};

// A text as lines; never empty (an empty text is one empty line).
using ShortText = std::vector<TextLine>;

// Reads short HTML. Only <br> and <p> break lines; newline characters in the markup do not. Unknown
// tags are skipped, a "<" that opens no tag and a "&" that starts no entity are kept as text, and
// control characters and broken UTF-16 are dropped or replaced so that layout never sees them.
ShortText readShortHtml(QStringView html);

// The markup that reads back as `plain`, with "\n", "\r" and "\r\n" as line breaks.
QString plainToShortHtml(QStringView plain);

// The characters of a text without markup, its lines joined with "\n".
QString plainOf(const ShortText& text);

}  // namespace stage
