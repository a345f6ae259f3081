#include "stage/TextField.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "stage/Stage.h"

// Geometry of a field. The text sits kPadding units inside its box on every side, so that glyph ink
// reaching past its advance (italics, accents) stays inside the box. With AutoSize None the box is
// (0, 0, fieldWidth, fieldHeight), its text at the top or in the middle. An auto-sized box is the text
// plus the padding, anchored as AutoSize says; with word wrap on it keeps the field's width and only its
// height follows the text. Lines are aligned within the text area by the format's align; nothing of
// the text is drawn outside the box, only its glow.

namespace stage {

namespace {
// How far the scale may drift from a held cache during a zoom gesture before it is drawn again.
constexpr double kHeldDriftLow = 0.7;
constexpr double kHeldDriftHigh = 1.4;

constexpr double kPadding = 2;
constexpr double kMinFontSize = 0.5;
constexpr double kMaxFontSize = 400;
// The width given to lines that do not wrap: wider than any text, well inside layout's fixed-point range.
constexpr double kUnboundedWidth = 1e6;
// Layout rounds line heights; a text laid out for a box must not count as too large by that rounding.
constexpr double kFitSlack = 0.01;
constexpr double kMinShrink = 0.05;
constexpr int kShrinkSteps = 12;
constexpr int kBalanceSteps = 8;
// The picture is redrawn when the device scale moves further than this from the one it was drawn at.
constexpr double kRescaleTolerance = 0.01;
constexpr double kMinDeviceScale = 0.01;
constexpr double kMaxDeviceScale = 16;
constexpr int kMaxImageSide = 4096;
constexpr int kMaxGlowPasses = 15;
// Text is laid out against a device of 72 dots per inch, where a point is a pixel, at kLayoutScale
// pixels per unit. Layout rounds font sizes and line heights to whole pixels; at this scale the
// rounding is too fine to see, so sizes are as good as fractional, and a text shrunk to fit fills its box.
constexpr int kLayoutDotsPerMeter = 2835;  // 72 dpi
constexpr double kLayoutScale = 8;

QString hanFace(HanShapes s) {
    switch (s) {
        case HanShapes::TraditionalChinese:
            return QStringLiteral("Noto Sans CJK TC");
        case HanShapes::SimplifiedChinese:
            return QStringLiteral("Noto Sans CJK SC");
        case HanShapes::Japanese:
            break;
    }
    return QStringLiteral("Noto Sans CJK JP");
}

double alignFactor(Align a) {
    switch (a) {
        case Align::Center:
            return 0.5;
        case Align::Right:
            return 1;
        case Align::Left:
            break;
    }
    return 0;
}

bool sameFormat(const TextFormat& a, const TextFormat& b) {
    return a.align == b.align && a.size == b.size && a.color == b.color && a.bold == b.bold &&
           a.font == b.font && a.leading == b.leading;
}

bool sameFilters(const std::vector<GlowFilter>& a, const std::vector<GlowFilter>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const GlowFilter& x, const GlowFilter& y) {
        return x.color == y.color && x.alpha == y.alpha && x.blurX == y.blurX && x.blurY == y.blurY &&
               x.strength == y.strength && x.quality == y.quality;
    });
}

int glowPasses(const GlowFilter& f) {
    return std::clamp(f.quality, 1, kMaxGlowPasses);
}

// How far the glows reach past the glyphs, in units: each pass of a box blur spreads by its radius.
QMarginsF glowReach(const std::vector<GlowFilter>& filters) {
    double x = 0, y = 0;
    for (const GlowFilter& f : filters) {
        x += glowPasses(f) * std::max(0.0, f.blurX) / 2;
        y += glowPasses(f) * std::max(0.0, f.blurY) / 2;
    }
    return {x, y, x, y};
}

// The area that a field's picture covers: its box and the reach of its glows. Blur radii are rounded to
// whole pixels, which may reach a little past glowReach: one unit more. The picture holds all the glow,
// so nothing is drawn outside this area.
QRectF pictureArea(const QRectF& box, const std::vector<GlowFilter>& filters) {
    if (filters.empty()) return box;
    return box.marginsAdded(glowReach(filters) + QMarginsF(1, 1, 1, 1));
}

QFont fontFor(const RunStyle& style, const TextFormat& format, HanShapes shapes, double factor) {
    QStringList families;
    const QString face = style.face.isEmpty() ? format.font : style.face;
    for (const QString& part : face.split(u',')) {
        QString name = part.trimmed();
        if (name.size() >= 2 && (name.front() == u'"' || name.front() == u'\'') &&
            name.back() == name.front()) {
            name = name.mid(1, name.size() - 2);
        }
        if (!name.isEmpty()) families << name;
    }
    // Characters the chosen face lacks fall back to the CJK face of the text's language.
    const QString han = hanFace(shapes);
    if (!families.contains(han)) families << han;

    const double size =
        std::clamp((style.size ? *style.size : format.size) + style.sizeStep, kMinFontSize, kMaxFontSize);
    QFont font;
    font.setFamilies(families);
    // Whole layout pixels, as the layout rounds to them anyway: sizes then repeat, and each repeat finds
    // its font already loaded, where every shrink step's fractional size would load a font of its own.
    font.setPointSizeF(std::max(1.0, std::floor(std::max(kMinFontSize, size * factor) * kLayoutScale)));
    font.setWeight(format.bold || style.bold ? QFont::Bold : QFont::Normal);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    // Unhinted outlines scale evenly, so the text keeps its shape at every zoom and when shrunk.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// The text laid out at one size. The layouts are in layout pixels, the sizes in units.
struct Block {
    std::vector<std::unique_ptr<QTextLayout>> paragraphs;  // one per hard line
    double width = 0;                                      // of the widest line
    double height = 0;
    int lines = 0;
    double placedTop = 0;  // how far `place` has moved the lines down, in units
};

// How a wrapped text may break: between words only, so that a word too long for the line counts as not
// fitting and the text is drawn smaller, or, as a last resort, anywhere.
enum class Breaks { AtWords, Anywhere };

// How the lines wrap: at `width` units, or not at all; `balanced` evens them out; where `onlyAfter` holds
// characters, only after those.
struct Wrap {
    std::optional<double> width;
    Breaks breaks = Breaks::Anywhere;
    bool balanced = false;
    QString onlyAfter;
};

// No line breaks on either side of a word joiner; it has no width and draws nothing.
constexpr char16_t kWordJoiner = u'\u2060';

// Appends `run` to `chars` with a word joiner before every character that does not follow one of
// `breakAfter`, so that line breaking finds no place but after those.
void appendJoined(QString& chars, const QString& run, const QString& breakAfter) {
    for (const QChar c : run) {
        if (!chars.isEmpty() && !c.isLowSurrogate() && !breakAfter.contains(chars.back()))
            chars += kWordJoiner;
        chars += c;
    }
}

// Breaks a paragraph into lines `width` layout pixels wide; returns how many.
int breakLines(QTextLayout& paragraph, double width) {
    paragraph.beginLayout();
    int lines = 0;
    for (QTextLine l = paragraph.createLine(); l.isValid(); l = paragraph.createLine()) {
        l.setLineWidth(width);
        ++lines;
    }
    paragraph.endLayout();
    return lines;
}

double widestLine(const QTextLayout& paragraph) {
    double w = 0;
    for (int i = 0; i < paragraph.lineCount(); ++i) w = std::max(w, paragraph.lineAt(i).naturalTextWidth());
    return w;
}

Block layOut(const ShortText& text, const TextFormat& format, HanShapes shapes, double factor,
             const Wrap& wrap, const QPaintDevice& device) {
    const std::optional<double>& wrapWidth = wrap.width;
    Block block;
    double y = 0;
    const double leading = format.leading * factor * kLayoutScale;
    for (const TextLine& line : text) {
        QString chars;
        QList<QTextLayout::FormatRange> ranges;
        for (const StyledRun& run : line.runs) {
            QTextLayout::FormatRange range;
            range.start = static_cast<int>(chars.size());
            if (wrap.onlyAfter.isEmpty()) {
                chars += run.text;
            } else {
                appendJoined(chars, run.text, wrap.onlyAfter);
            }
            range.length = static_cast<int>(chars.size()) - range.start;
            range.format.setFont(fontFor(run.style, format, shapes, factor),
                                 QTextCharFormat::FontPropertiesAll);
            range.format.setForeground(run.style.color.value_or(format.color));
            ranges << range;
        }
        auto paragraph =
            std::make_unique<QTextLayout>(chars, fontFor(line.style, format, shapes, factor), &device);
        paragraph->setFormats(ranges);
        QTextOption option;
        option.setUseDesignMetrics(true);
        if (wrapWidth) {
            // A word longer than the line breaks inside rather than running out of the box.
            option.setWrapMode(wrap.breaks == Breaks::AtWords ? QTextOption::WordWrap
                                                              : QTextOption::WrapAtWordBoundaryOrAnywhere);
        } else {
            // Spaces at the end of a line that does not wrap are part of the text as written.
            option.setWrapMode(QTextOption::NoWrap);
            option.setFlags(QTextOption::IncludeTrailingSpaces);
        }
        paragraph->setTextOption(option);
        paragraph->setCacheEnabled(true);
        const double width = wrapWidth ? *wrapWidth * kLayoutScale : kUnboundedWidth;
        const int lines = breakLines(*paragraph, width);
        // Balanced lines take the narrowest width that keeps their count, so that a caption does not leave
        // one word alone on its last line.
        if (wrapWidth && lines > 1 && wrap.balanced) {
            double fits = width, fails = 0;
            for (int step = 0; step < kBalanceSteps; ++step) {
                const double w = (fits + fails) / 2;
                (breakLines(*paragraph, w) == lines && widestLine(*paragraph) <= w ? fits : fails) = w;
            }
            breakLines(*paragraph, fits);
        }
        for (int i = 0; i < paragraph->lineCount(); ++i) {
            QTextLine l = paragraph->lineAt(i);
            if (block.lines > 0) y += leading;
            l.setPosition(QPointF(0, y));
            y += l.height();
            block.width = std::max(block.width, l.naturalTextWidth() / kLayoutScale);
            ++block.lines;
        }
        block.paragraphs.push_back(std::move(paragraph));
    }
    block.height = y / kLayoutScale;
    return block;
}

bool fitsIn(const Block& b, double width, double height) {
    return b.width <= width + kFitSlack && b.height <= height + kFitSlack;
}

// Places every line, in units: aligned within [left, left + width] and moved down by `top`. Placing a
// block again places it anew.
void place(Block& block, double left, double width, double top, Align align) {
    const double a = alignFactor(align);
    const double down = (top - block.placedTop) * kLayoutScale;
    for (auto& paragraph : block.paragraphs) {
        for (int i = 0; i < paragraph->lineCount(); ++i) {
            QTextLine l = paragraph->lineAt(i);
            const double x = left * kLayoutScale + (width * kLayoutScale - l.naturalTextWidth()) * a;
            l.setPosition(QPointF(x, l.position().y() + down));
        }
    }
    block.placedTop = top;
}

// Draws a laid-out block at `scale` device pixels per unit, `origin` (in units) at the painter's (0, 0).
// Each glyph run is drawn from a font at its exact device size rather than through a scaled painter,
// so the glyphs are rasterised as the face draws them at that size, and at any fractional size.
void drawBlock(QPainter& p, const Block& block, double scale, QPointF origin) {
    const double toDevice = scale / kLayoutScale;
    for (const auto& paragraph : block.paragraphs) {
        for (const QTextLayout::FormatRange& range : paragraph->formats()) {
            p.setPen(range.format.foreground().color());
            for (QGlyphRun run : paragraph->glyphRuns(range.start, range.length)) {
                QRawFont font = run.rawFont();
                font.setPixelSize(font.pixelSize() * toDevice);
                // Positions are given relative to the first glyph, where underlines start.
                QList<QPointF> positions = run.positions();
                if (positions.isEmpty()) continue;
                const QPointF start = (positions.front() / kLayoutScale - origin) * scale;
                for (QPointF& at : positions) at = (at / kLayoutScale - origin) * scale - start;
                const QRectF r = run.boundingRect();
                run.setBoundingRect(
                    QRectF((r.topLeft() / kLayoutScale - origin) * scale - start, r.size() * toDevice));
                run.setRawFont(font);
                run.setPositions(positions);
                p.drawGlyphRun(start, run);
            }
        }
    }
}

// One box-blur pass over n alpha values `stride` apart, window 2r + 1, transparent outside.
void boxBlur(std::uint8_t* data, std::ptrdiff_t stride, int n, int r, std::vector<std::uint8_t>& scratch) {
    scratch.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) scratch[static_cast<std::size_t>(i)] = data[i * stride];
    const int window = 2 * r + 1;
    int sum = 0;
    for (int i = 0; i <= r && i < n; ++i) sum += scratch[static_cast<std::size_t>(i)];
    for (int i = 0; i < n; ++i) {
        data[i * stride] = static_cast<std::uint8_t>((sum + window / 2) / window);
        if (i + r + 1 < n) sum += scratch[static_cast<std::size_t>(i + r + 1)];
        if (i - r >= 0) sum -= scratch[static_cast<std::size_t>(i - r)];
    }
}

// The picture with an outer glow beneath it: its alpha blurred, strengthened and coloured.
QImage withGlow(const QImage& picture, const GlowFilter& f, double scale) {
    const int w = picture.width(), h = picture.height();
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < w; ++x)
            alpha[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(qAlpha(row[x]));
    }
    const int rx = static_cast<int>(std::lround(std::max(0.0, f.blurX) * scale / 2));
    const int ry = static_cast<int>(std::lround(std::max(0.0, f.blurY) * scale / 2));
    std::vector<std::uint8_t> scratch;
    for (int pass = 0; pass < glowPasses(f); ++pass) {
        if (rx > 0) {
            for (int y = 0; y < h; ++y)
                boxBlur(alpha.data() + static_cast<std::ptrdiff_t>(y) * w, 1, w, rx, scratch);
        }
        if (ry > 0) {
            for (int x = 0; x < w; ++x) boxBlur(alpha.data() + x, w, h, ry, scratch);
        }
    }

    // Each blurred alpha maps to one premultiplied colour: strength first (clamped), then the alpha.
    const double strength = std::max(0.0, f.strength);
    const double opacity = std::clamp(f.alpha, 0.0, 1.0) * f.color.alphaF();
    std::array<QRgb, 256> shade{};
    for (int a = 0; a < 256; ++a) {
        const double v = std::min(255.0, a * strength) * opacity;
        shade[static_cast<std::size_t>(a)] = qPremultiply(
            qRgba(f.color.red(), f.color.green(), f.color.blue(), static_cast<int>(std::lround(v))));
    }
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) row[x] = shade[alpha[static_cast<std::size_t>(y) * w + x]];
    }
    QPainter p(&out);
    p.drawImage(0, 0, picture);
    return out;
}

}  // namespace

struct TextField::Layout {
    HanShapes shapes = HanShapes::Japanese;
    QImage device;                 // a 72 dpi device the fonts are resolved against
    ShortText text;                // as laid out: a single-line field's lines joined into one
    Block natural;                 // at the format's size
    std::optional<Block> shrunk;   // at `fit`, where the text needs less than its size
    double fit = 1;                // the size the text needs alone
    std::optional<Block> grouped;  // at `scale`, where the field's size group needs less than `fit`
    double scale = 1;              // the size shown
    bool arranged = false;         // `scale` chosen and the shown block placed in `box`
    QRectF box;
    bool hasText = false;

    const Block& shown() const { return grouped ? *grouped : shrunk ? *shrunk : natural; }
    Block& shown() { return grouped ? *grouped : shrunk ? *shrunk : natural; }
};

struct TextField::Cache {
    QImage picture;  // premultiplied, `scale` pixels per unit
    double requestedScale = 0;
    double scale = 0;
    QPointF topLeft;  // where the picture's top-left corner lies in the field's units
};

TextField::TextField() = default;
TextField::~TextField() {
    if (sizeGroup_) sizeGroup_->leave(this);
}

void TextField::setText(const QString& plain) {
    setHtmlText(plainToShortHtml(plain));
}

void TextField::setHtmlText(const QString& html) {
    if (html == html_) {
        // The same text written again for another language takes that language's shapes.
        const bool otherShapes =
            !shapes_ && capturedShapes_ && stage() && *capturedShapes_ != stage()->defaultHanShapes();
        if (otherShapes) {
            capturedShapes_.reset();
            changed();
        }
        return;
    }
    html_ = html;
    content_ = readShortHtml(html_);
    capturedShapes_.reset();
    changed();
}

QString TextField::text() const {
    return plainOf(content_);
}

void TextField::setDefaultTextFormat(const TextFormat& f) {
    if (sameFormat(f, format_)) return;
    format_ = f;
    changed();
}

void TextField::setAutoSize(AutoSize a) {
    if (a == autoSize_) return;
    autoSize_ = a;
    changed();
}

void TextField::setMultiline(bool on) {
    if (on == multiline_) return;
    multiline_ = on;
    changed();
}

void TextField::setWordWrap(bool on) {
    if (on == wordWrap_) return;
    wordWrap_ = on;
    changed();
}

void TextField::setFieldSize(double width, double height) {
    width = std::max(0.0, width);
    height = std::max(0.0, height);
    if (width == boxWidth_ && height == boxHeight_) return;
    boxWidth_ = width;
    boxHeight_ = height;
    changed();
}

void TextField::setShrinkToFit(bool on) {
    if (on == shrinkToFit_) return;
    shrinkToFit_ = on;
    changed();
}

void TextField::setSizeGroup(std::shared_ptr<TextSizeGroup> group) {
    if (group == sizeGroup_) return;
    if (sizeGroup_) {
        sizeGroup_->leave(this);
        sizeGroup_->memberChanged(this);
    }
    sizeGroup_ = std::move(group);
    if (sizeGroup_) sizeGroup_->join(this);
    changed();
}

void TextField::setBalancedLines(bool on) {
    if (on == balancedLines_) return;
    balancedLines_ = on;
    changed();
}

void TextField::setBreaksOnlyAfter(const QString& separators) {
    if (separators == breaksOnlyAfter_) return;
    breaksOnlyAfter_ = separators;
    changed();
}

void TextField::setVerticalAlign(VerticalAlign v) {
    if (v == verticalAlign_) return;
    verticalAlign_ = v;
    changed();
}

void TextField::setFilters(std::vector<GlowFilter> filters) {
    if (sameFilters(filters, filters_)) return;
    filters_ = std::move(filters);
    cache_.reset();
    // The glow's reach changes the paint bounds.
    selfGeometryChanged();
}

void TextField::setHanShapes(std::optional<HanShapes> shapes) {
    if (shapes == shapes_) return;
    shapes_ = shapes;
    capturedShapes_.reset();
    changed();
}

double TextField::textWidth() const {
    return layout().natural.width;
}
double TextField::textHeight() const {
    return layout().natural.height;
}
int TextField::lineCount() const {
    return layout().natural.lines;
}

bool TextField::fitsBox() const {
    return fitsIn(layout().natural, boxWidth_ - 2 * kPadding, boxHeight_ - 2 * kPadding);
}

double TextField::textScale() const {
    return layout().scale;
}

QRectF TextField::textRect() const {
    QRectF r;
    for (const auto& paragraph : layout().shown().paragraphs) {
        for (int i = 0; i < paragraph->lineCount(); ++i) {
            const QTextLine l = paragraph->lineAt(i);
            r |= QRectF(l.position().x(), l.position().y(), l.naturalTextWidth(), l.height());
        }
    }
    return QRectF(r.topLeft() / kLayoutScale, r.size() / kLayoutScale);
}

double TextField::ownScale() const {
    return measured().fit;
}

void TextField::groupChanged() {
    if (!layout_ || !layout_->arranged) return;
    if (std::min(layout_->fit, sizeGroup_->scale()) == layout_->scale) return;
    layout_->arranged = false;
    cache_.reset();
    invalidate();
}

QRectF TextField::box() const {
    // A fixed box is known without laying the text out, so that a screen built ahead of its showing
    // measures its texts, and opens their faces, only when it is first drawn.
    if (autoSize_ == AutoSize::None) return QRectF(0, 0, boxWidth_, boxHeight_);
    return layout().box;
}
QRectF TextField::selfBounds() const {
    return box();
}
QRectF TextField::selfPaintBounds() const {
    return pictureArea(box(), filters_);
}
bool TextField::selfContains(QPointF local) const {
    return box().contains(local);
}

void TextField::changed() {
    layout_.reset();
    cache_.reset();
    selfGeometryChanged();
    if (sizeGroup_) sizeGroup_->memberChanged(this);
}

HanShapes TextField::shapesForDrawing() const {
    if (shapes_) return *shapes_;
    if (capturedShapes_) return *capturedShapes_;
    if (const Stage* s = stage()) return s->defaultHanShapes();
    return HanShapes::Japanese;
}

std::optional<double> TextField::wrapWidth() const {
    if (!multiline_ || !wordWrap_) return std::nullopt;
    return std::max(1.0, boxWidth_ - 2 * kPadding);
}

const TextField::Layout& TextField::measured() const {
    const HanShapes shapes = shapesForDrawing();
    if (layout_ && layout_->shapes == shapes) return *layout_;
    cache_.reset();
    auto lay = std::make_unique<Layout>();
    lay->shapes = shapes;
    lay->device = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    lay->device.setDotsPerMeterX(kLayoutDotsPerMeter);
    lay->device.setDotsPerMeterY(kLayoutDotsPerMeter);

    // A single-line field shows its lines one after the other.
    ShortText joined;
    const ShortText* text = &content_;
    if (!multiline_ && content_.size() > 1) {
        TextLine one{{}, content_.front().style};
        for (const TextLine& line : content_) {
            for (const StyledRun& run : line.runs) {
                if (!one.runs.empty() && one.runs.back().style == run.style) {
                    one.runs.back().text += run.text;
                } else {
                    one.runs.push_back(run);
                }
            }
        }
        joined.push_back(std::move(one));
        text = &joined;
    }
    lay->hasText = std::any_of(text->begin(), text->end(), [](const TextLine& l) { return !l.runs.empty(); });
    lay->text = *text;

    const double innerWidth = std::max(0.0, boxWidth_ - 2 * kPadding);
    const double innerHeight = std::max(0.0, boxHeight_ - 2 * kPadding);
    const std::optional<double> wrapWidth = this->wrapWidth();
    // A field that may shrink keeps its words whole: one that does not fit its line makes the text smaller.
    const bool shrinks = autoSize_ == AutoSize::None && shrinkToFit_;
    const Wrap wrap{wrapWidth, shrinks ? Breaks::AtWords : Breaks::Anywhere, balancedLines_,
                    breaksOnlyAfter_};
    lay->natural = layOut(lay->text, format_, shapes, 1, wrap, lay->device);

    if (shrinks && !fitsIn(lay->natural, innerWidth, innerHeight)) {
        // Wrapping changes with the size, so the largest size that fits is searched for, not computed.
        double fits = kMinShrink, fails = 1;
        for (int step = 0; step < kShrinkSteps; ++step) {
            const double factor = (fits + fails) / 2;
            Block b = layOut(lay->text, format_, shapes, factor, wrap, lay->device);
            if (fitsIn(b, innerWidth, innerHeight)) {
                fits = factor;
                lay->shrunk = std::move(b);
            } else {
                fails = factor;
            }
        }
        if (!lay->shrunk) {
            lay->shrunk =
                layOut(lay->text, format_, shapes, kMinShrink,
                       Wrap{wrapWidth, Breaks::Anywhere, balancedLines_, breaksOnlyAfter_}, lay->device);
        }
        lay->fit = fits;
    }
    layout_ = std::move(lay);
    return *layout_;
}

const TextField::Layout& TextField::layout() const {
    measured();
    Layout& lay = *layout_;
    if (lay.arranged) return lay;
    const double innerWidth = std::max(0.0, boxWidth_ - 2 * kPadding);
    const double innerHeight = std::max(0.0, boxHeight_ - 2 * kPadding);
    const std::optional<double> wrapWidth = this->wrapWidth();
    lay.scale = lay.fit;
    if (sizeGroup_ && autoSize_ == AutoSize::None && shrinkToFit_)
        lay.scale = std::min(lay.fit, sizeGroup_->scale());
    lay.grouped.reset();
    if (lay.scale < lay.fit) {
        lay.grouped = layOut(lay.text, format_, lay.shapes, lay.scale,
                             Wrap{wrapWidth, Breaks::AtWords, balancedLines_, breaksOnlyAfter_}, lay.device);
    }

    Block& shown = lay.shown();
    if (autoSize_ == AutoSize::None) {
        lay.box = QRectF(0, 0, boxWidth_, boxHeight_);
        // A text taller than its box starts at the top, so that its beginning shows.
        const double spare = std::max(0.0, innerHeight - shown.height);
        const double top = kPadding + (verticalAlign_ == VerticalAlign::Middle ? spare / 2 : 0);
        place(shown, kPadding, innerWidth, top, format_.align);
    } else {
        const double areaWidth = wrapWidth ? *wrapWidth : shown.width;
        const double w = areaWidth + 2 * kPadding;
        const double h = shown.height + 2 * kPadding;
        double left = 0;
        if (autoSize_ == AutoSize::Center) left = -w / 2;
        if (autoSize_ == AutoSize::Right) left = -w;
        lay.box = QRectF(left, 0, w, h);
        place(shown, left + kPadding, areaWidth, kPadding, format_.align);
    }
    lay.arranged = true;
    return lay;
}

std::unique_ptr<TextField::Cache> TextField::render(const Layout& lay, double deviceScale) const {
    auto cache = std::make_unique<Cache>();
    cache->requestedScale = deviceScale;
    const QRectF area = pictureArea(lay.box, filters_);
    if (area.isEmpty()) return cache;
    const double scale = std::min(deviceScale, kMaxImageSide / std::max(area.width(), area.height()));
    const QSize size(static_cast<int>(std::ceil(area.width() * scale)),
                     static_cast<int>(std::ceil(area.height() * scale)));
    if (size.isEmpty()) return cache;

    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        p.setClipRect(QRectF((lay.box.topLeft() - area.topLeft()) * scale, lay.box.size() * scale));
        drawBlock(p, lay.shown(), scale, area.topLeft());
    }
    // Each glow lies beneath everything before it, earlier glows included.
    for (const GlowFilter& f : filters_) picture = withGlow(picture, f, scale);

    cache->picture = std::move(picture);
    cache->scale = scale;
    cache->topLeft = area.topLeft();
    return cache;
}

void TextField::paintSelf(QPainter& painter) const {
    // The language is fixed at the first drawing after a text change, so an open screen keeps its shapes.
    if (!shapes_ && !capturedShapes_) capturedShapes_ = shapesForDrawing();
    const Layout& lay = layout();
    if (!lay.hasText) return;

    const QTransform device = painter.deviceTransform();
    const double sx = std::hypot(device.m11(), device.m12());
    const double sy = std::hypot(device.m21(), device.m22());
    const double s = std::clamp(std::max(sx, sy), kMinDeviceScale, kMaxDeviceScale);
    // During a zoom gesture the cached picture is shown scaled, unless the scale has drifted far; the
    // stage draws everything sharp again when the gesture ends.
    const double drift = cache_ ? s / cache_->requestedScale : 0;
    const bool holding = stage() && stage()->holdCaches() && drift > kHeldDriftLow && drift < kHeldDriftHigh;
    if (!cache_ ||
        (!holding && std::abs(s - cache_->requestedScale) > kRescaleTolerance * cache_->requestedScale)) {
        cache_ = render(lay, s);
    }
    if (cache_->picture.isNull()) return;

    // Only the transform and one hint change here; putting them back is cheaper than a full save.
    const QTransform world = painter.worldTransform();
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    const auto near = [](double a, double b) { return std::abs(a - b) <= 1e-9 * std::max(1.0, b); };
    if (device.type() <= QTransform::TxScale && near(device.m11(), cache_->scale) &&
        near(device.m22(), cache_->scale)) {
        // Drawn at exactly this scale: copy the pixels onto whole device pixels, without resampling.
        const QPointF at = device.map(cache_->topLeft);
        const double dpr = painter.device()->devicePixelRatioF();
        painter.setWorldTransform(
            QTransform::fromScale(1 / dpr, 1 / dpr) *
            QTransform::fromTranslate(std::round(at.x()) / dpr, std::round(at.y()) / dpr));
        // Nothing is resampled, and without the hint the painter takes its plain copying path.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.translate(cache_->topLeft);
        painter.scale(1 / cache_->scale, 1 / cache_->scale);
    }
    painter.drawImage(QPointF(0, 0), cache_->picture);
    painter.setWorldTransform(world);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

// --- TextSizeGroup ------------------------------------------------------------------------------

double TextSizeGroup::scale() const {
    double s = 1;
    for (const TextField* f : members_) s = std::min(s, f->ownScale());
    return s;
}

void TextSizeGroup::join(TextField* field) {
    members_.push_back(field);
}

void TextSizeGroup::leave(const TextField* field) {
    std::erase(members_, field);
}

void TextSizeGroup::memberChanged(const TextField* field) const {
    for (TextField* f : members_) {
        if (f != field) f->groupChanged();
    }
}

QFont TextField::firstRunFont() const {
    const Layout& lay = layout();
    for (const auto& paragraph : lay.natural.paragraphs) {
        const QList<QTextLayout::FormatRange> ranges = paragraph->formats();
        if (!ranges.isEmpty()) return ranges.front().format.font();
    }
    return lay.natural.paragraphs.empty() ? QFont() : lay.natural.paragraphs.front()->font();
}

QStringList TextField::shownLines() const {
    QStringList lines;
    for (const auto& paragraph : layout().shown().paragraphs) {
        for (int i = 0; i < paragraph->lineCount(); ++i) {
            const QTextLine l = paragraph->lineAt(i);
            lines << paragraph->text().mid(l.textStart(), l.textLength()).remove(QChar(kWordJoiner));
        }
    }
    return lines;
}

}  // namespace stage
