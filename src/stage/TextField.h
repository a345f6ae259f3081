#pragma once
// A text field: plain text or short HTML (<b>, <i>, <u>, <font color size face>, <br>, <p>) drawn in
// a default format, with auto-size, multiline and word-wrap settings and outer glows. Runs of plain and
// ideographic spaces are kept as written, a bare "&" is shown, and Han characters take the Japanese,
// Traditional or Simplified shapes of the text's language. The drawn text, glow included, is cached at
// the device's resolution and redrawn only when the text, its format or the scale changes.
//
// A fixed box that shrinks to fit lays its text out at the format's size, wrapped at word boundaries
// where it wraps, and draws it smaller only when wrapping cannot hold it; fields of one TextSizeGroup
// (a row of captions) all take the smallest size that any of them needs.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "stage/Clip.h"
#include "stage/HanShapes.h"
#include "stage/ShortHtml.h"

namespace stage {

class TextSizeGroup;

enum class Align { Left, Center, Right };
// Where the text sits in a fixed box that is taller than the text.
enum class VerticalAlign { Top, Middle };

// How the field's box follows its text. With None the box is fixed (setFieldSize) and the origin is
// its top-left corner; Left grows to the right from a top-left origin; Center keeps the text centred on
// the origin's x with its top edge at the origin's y; Right grows to the left from a top-right origin.
enum class AutoSize { None, Left, Center, Right };

struct TextFormat {
    Align align = Align::Left;
    double size = 12;  // stage units
    QColor color = QColor(0, 0, 0);
    bool bold = false;
    QString font;  // empty: the platform's default, a CJK face picked by the text's language
    double leading = 0;
};

struct GlowFilter {
    QColor color = QColor(255, 255, 255);
    double alpha = 1;
    double blurX = 6;
    double blurY = 6;
    double strength = 2;
    int quality = 1;  // blur passes
};

class TextField : public Clip {
public:
    TextField();
    ~TextField() override;

    void setText(const QString& plain);
    void setHtmlText(const QString& html);
    const QString& htmlText() const { return html_; }
    // The text as shown, without markup; lines joined with "\n".
    QString text() const;

    void setDefaultTextFormat(const TextFormat& f);
    const TextFormat& defaultTextFormat() const { return format_; }
    void setAutoSize(AutoSize a);
    void setMultiline(bool on);
    void setWordWrap(bool on);
    // The box of a field that does not auto-size, in its own units.
    void setFieldSize(double width, double height);
    // A fixed box whose text is too large for it draws the text smaller until it fits.
    void setShrinkToFit(bool on);
    // Joins the fields shown at one size; null leaves the group. The group lives as long as a member.
    void setSizeGroup(std::shared_ptr<TextSizeGroup> group);
    // Lines that wrap are made as even as their count allows: for short centred texts such as captions,
    // whose second line should not hold one word alone. Prose, and names whose words may run without
    // spaces, are better broken as late as the line allows.
    void setBalancedLines(bool on);
    // A wrapped text breaks its lines only after one of these characters (and at "<br>"): for a list of
    // names joined by separators, where line breaking on its own would split a name written without
    // spaces. Empty, the default: lines break where the language allows.
    void setBreaksOnlyAfter(const QString& separators);
    // In a fixed box, the text stands at the top (the default) or in the middle.
    void setVerticalAlign(VerticalAlign v);
    void setFilters(std::vector<GlowFilter> filters);
    // Without an explicit choice the field takes the stage's language at its first drawing after a text
    // change, so that an open screen keeps the shapes of the language it was written in.
    void setHanShapes(std::optional<HanShapes> shapes);

    // The size of the laid-out text, in the field's own units.
    double textWidth() const;
    double textHeight() const;
    int lineCount() const;
    // Whether the text fits the fixed box at its format's size.
    bool fitsBox() const;
    // The size the text is drawn at, as a fraction of its format's size: below 1 when it shrank.
    double textScale() const;
    // The area the drawn lines cover, in the field's own units.
    QRectF textRect() const;

protected:
    void paintSelf(QPainter& painter) const override;
    QRectF selfBounds() const override;
    // The box and the glows' reach around it.
    QRectF selfPaintBounds() const override;
    bool selfContains(QPointF local) const override;

private:
    friend struct TextFieldProbe;  // lets tests see which face the text was laid out in, and its lines
    friend class TextSizeGroup;
    struct Layout;
    struct Cache;
    // Drops the layout and picture after a change of what the text looks like, and repaints.
    void changed();
    // The width lines wrap at, inside the padding; none where they do not wrap.
    std::optional<double> wrapWidth() const;
    // The text laid out at its own size and at the size it needs alone; then placed at the size shown.
    const Layout& measured() const;
    const Layout& layout() const;
    // The size the text needs alone: 1, or less when it shrinks to fit.
    double ownScale() const;
    // The field's box: the fixed one, or the one that auto-sizing gives the laid-out text.
    QRectF box() const;
    // Another field of the group changed: this one may have to take another size.
    void groupChanged();
    HanShapes shapesForDrawing() const;
    std::unique_ptr<Cache> render(const Layout& lay, double deviceScale) const;
    QFont firstRunFont() const;
    // The lines as shown, each as the text it holds.
    QStringList shownLines() const;

    QString html_;
    ShortText content_ = ShortText(1);
    TextFormat format_;
    AutoSize autoSize_ = AutoSize::None;
    bool multiline_ = false;
    bool wordWrap_ = false;
    bool shrinkToFit_ = false;
    bool balancedLines_ = false;
    QString breaksOnlyAfter_;
    VerticalAlign verticalAlign_ = VerticalAlign::Top;
    double boxWidth_ = 100;
    double boxHeight_ = 100;
    std::vector<GlowFilter> filters_;
    std::shared_ptr<TextSizeGroup> sizeGroup_;
    std::optional<HanShapes> shapes_;
    mutable std::optional<HanShapes> capturedShapes_;
    mutable std::unique_ptr<Layout> layout_;
    mutable std::unique_ptr<Cache> cache_;
};

// Fields shown at one size, such as the captions of one row of buttons: each field's text is laid out
// as alone (its size, wrapped, shrunk only as far as it must), then every member is drawn at the
// smallest of those sizes, so that a row never mixes sizes. A field leaves its group when it goes.
class TextSizeGroup {
public:
    // The size every member is drawn at, as a fraction of its format's size.
    double scale() const;

private:
    friend class TextField;
    void join(TextField* field);
    void leave(const TextField* field);
    void memberChanged(const TextField* field) const;

    std::vector<TextField*> members_;
};

}  // namespace stage
