/*
 * Turns a markup string into lines of styled runs, and turns plain text into such markup or lines
 * back into plain text. One pass over the input gathers decoded characters in a pending string,
 * and each tag first commits that string in the style so far and then changes the style or starts
 * a line. The helpers above the reader decode entities, colours and sizes, and every decoded
 * character goes through one filter. Malformed input is never an error: what cannot be read stays
 * as text, becomes a replacement character or has no effect.
 */
#include "stage/ShortHtml.h"

#include <algorithm>

namespace stage {

namespace {

// Deeper nesting than this is broken markup; capping it keeps every closing tag's search short.
constexpr std::size_t kMaxNesting = 64;
// The longest entity we decode is "&#x10FFFF;" or "&#1114111;"; a ";" further away ends no entity.
constexpr qsizetype kMaxEntityLength = 10;
// Sizes set by markup are clamped to this range, so a size of 0 becomes 1 and 9999 becomes 400.
constexpr double kMinFontSize = 1;
constexpr double kMaxFontSize = 400;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char16_t kReplacement = 0xFFFD;

bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}
bool isTagSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// Appends one decoded character, leaving out what layout must not see: line feeds and other controls
// (only tags break HTML lines) and the Unicode line separators, which would break a line inside layout.
void appendFiltered(QString& out, char32_t c) {
    // Tab is the one control character that survives; it must be tested before the range check
    // below, which would drop it.
    if (c == u'\t') {
        out += QChar(u'\t');
        return;
    }
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return;
    if (c == 0x2028 || c == 0x2029) {
        out += QChar(u' ');
        return;
    }
    if (c > kLastCodePoint || (c >= 0xD800 && c <= 0xDFFF)) {
        out += QChar(kReplacement);
        return;
    }
    // A QString holds UTF-16, so a character above U+FFFF goes in as two units: U+1F600 becomes
    // D83D DE00.
    if (QChar::requiresSurrogates(c)) {
        out += QChar(QChar::highSurrogate(c));
        out += QChar(QChar::lowSurrogate(c));
    } else {
        out += QChar(static_cast<char16_t>(c));
    }
}

// Reads the UTF-16 character at `i` into `out` and returns the index after it; a lone surrogate
// becomes the replacement character.
qsizetype readChar(QStringView in, qsizetype i, QString& out) {
    const char16_t u = in[i].unicode();
    if (QChar::isHighSurrogate(u)) {
        if (i + 1 < in.size() && QChar::isLowSurrogate(in[i + 1].unicode())) {
            appendFiltered(out, QChar::surrogateToUcs4(u, in[i + 1].unicode()));
            return i + 2;
        }
        out += QChar(kReplacement);
        return i + 1;
    }
    // A low surrogate without its high half also comes here, and the filter's surrogate range
    // turns it into the replacement character.
    appendFiltered(out, u);
    return i + 1;
}

// Takes what stands between "&#" and ";", so "x41" and "65" both give "A". No value means that
// this is no entity and its text stays as written, as for "&#;" or "&#12a;".
std::optional<char32_t> numericEntity(QStringView digits) {
    int base = 10;
    if (!digits.isEmpty() && (digits[0] == u'x' || digits[0] == u'X')) {
        base = 16;
        digits = digits.mid(1);
    }
    if (digits.isEmpty()) return std::nullopt;
    char32_t value = 0;
    bool tooLarge = false;
    for (QChar c : digits) {
        int d = -1;
        if (isAsciiDigit(c)) {
            d = c.unicode() - u'0';
        } else if (base == 16 && c >= u'a' && c <= u'f') {
            d = c.unicode() - u'a' + 10;
        } else if (base == 16 && c >= u'A' && c <= u'F') {
            d = c.unicode() - u'A' + 10;
        }
        if (d < 0) return std::nullopt;
        // Adding up stops once the value passes the last code point. Until then it is at most
        // 0x10FFFF * 16 + 15, which fits in 32 bits, so a long row of digits cannot wrap round to
        // a valid character. Later digits are still checked for form.
        if (!tooLarge) value = value * static_cast<char32_t>(base) + static_cast<char32_t>(d);
        if (value > kLastCodePoint) tooLarge = true;
    }
    // A well-formed reference to no character (0, a surrogate, beyond Unicode) shows as a replacement.
    if (tooLarge || value == 0 || (value >= 0xD800 && value <= 0xDFFF)) return kReplacement;
    return value;
}

std::optional<char32_t> namedEntity(QStringView name) {
    struct Named {
        const char16_t* name;
        char32_t value;
    };
    static constexpr Named kNamed[] = {{u"amp", u'&'},  {u"lt", u'<'},    {u"gt", u'>'},
                                       {u"quot", u'"'}, {u"apos", u'\''}, {u"nbsp", 0xA0}};
    // Case is ignored, so "&AMP;" decodes like "&amp;".
    for (const Named& n : kNamed) {
        if (name.compare(QStringView(n.name), Qt::CaseInsensitive) == 0) return n.value;
    }
    return std::nullopt;
}

// Reads the "&" at `i`: an entity decodes, anything else leaves the "&" as text. Returns the next index.
qsizetype readEntity(QStringView in, qsizetype i, QString& out) {
    const qsizetype limit = std::min(in.size(), i + 2 + kMaxEntityLength);
    // For "&amp;" the ";" is found at i + 4, the name is the three characters between, and reading
    // goes on at i + 5. The bounded window also keeps a text full of "&" from being scanned over
    // and over.
    for (qsizetype k = i + 1; k < limit; ++k) {
        if (in[k] == u';') {
            const QStringView name = in.sliced(i + 1, k - i - 1);
            std::optional<char32_t> c;
            if (name.startsWith(u'#')) {
                c = numericEntity(name.mid(1));
            } else {
                c = namedEntity(name);
            }
            if (!c) break;
            // The filter may add nothing here: "&#10;" is a valid entity and is consumed, but its
            // line feed is dropped.
            appendFiltered(out, *c);
            return k + 1;
        }
        if (!isAsciiLetter(in[k]) && !isAsciiDigit(in[k]) && in[k] != u'#') break;
    }
    // Only the "&" is taken as text; the characters after it are read again as ordinary input, so
    // "&x;" comes out unchanged.
    out += QChar(u'&');
    return i + 1;
}

// Decodes entities once, without looking at the result again: "&amp;lt;" gives "&lt;" and not "<".
QString decodeText(QStringView in) {
    QString out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size();) {
        i = in[i] == u'&' ? readEntity(in, i, out) : readChar(in, i, out);
    }
    return out;
}

// Accepts "#rgb" and "#rrggbb", with spaces around them; anything else gives no value, and the
// caller then keeps the colour in effect.
std::optional<QColor> parseColor(QStringView v) {
    v = v.trimmed();
    if (!v.startsWith(u'#')) return std::nullopt;
    const QStringView hex = v.mid(1);
    if (hex.size() != 3 && hex.size() != 6) return std::nullopt;
    bool ok = false;
    const uint rgb = hex.toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    if (hex.size() == 3) {
        const int r = static_cast<int>((rgb >> 8) & 0xF), g = static_cast<int>((rgb >> 4) & 0xF),
                  b = static_cast<int>(rgb & 0xF);
        // Multiplying by 17 doubles a hex digit (0xF * 17 = 0xFF), so "#f80" is the same colour as
        // "#ff8800".
        return QColor(r * 17, g * 17, b * 17);
    }
    return QColor(QRgb(rgb));
}

// Applies a <font size> value: a plain number sets the size, a signed one steps it.
void applySize(RunStyle& style, QStringView v) {
    v = v.trimmed();
    const bool relative = v.startsWith(u'+') || v.startsWith(u'-');
    qsizetype end = relative ? 1 : 0;
    while (end < v.size() && (isAsciiDigit(v[end]) || v[end] == u'.')) ++end;
    bool ok = false;
    // Only the leading number counts, so "12px" reads as 12. A value without a number, such as "+"
    // or "big", fails the conversion and changes nothing.
    const double n = v.first(end).toDouble(&ok);
    if (!ok) return;
    if (!relative) {
        style.size = std::clamp(n, kMinFontSize, kMaxFontSize);
        // An absolute size replaces the steps gathered outside it; left in place, they would be
        // applied on top of it.
        style.sizeStep = 0;
    } else if (style.size) {
        // With a known size the step is settled at once: "-2" inside size 20 gives 18. Without
        // one, steps add up until the format's size is known, so "+1" inside "+2" leaves a step of
        // 3.
        style.size = std::clamp(*style.size + n, kMinFontSize, kMaxFontSize);
    } else {
        style.sizeStep = std::clamp(style.sizeStep + n, -kMaxFontSize, kMaxFontSize);
    }
}

// Holds the state of one read. It keeps only a view of the input, which must outlive it, and
// read() moves the result out, so each reader serves for a single call.
class Reader {
public:
    // The first line exists from the start, so text_.back() is valid everywhere and an empty input
    // yields one empty line.
    explicit Reader(QStringView in) : in_(in) { text_.push_back(TextLine{}); }

    ShortText read() {
        QString pending;
        for (qsizetype i = 0; i < in_.size();) {
            const QChar c = in_[i];
            // A "<" before a space or digit, as in "a < b", is text, and so is one with no ">"
            // after it.
            if (c == u'<' && i + 1 < in_.size() && opensTag(in_[i + 1])) {
                const qsizetype end = nextClose(i + 1);
                if (end >= 0) {
                    // The text before a tag must be stored before the tag is handled, or it would
                    // take the style or the line that the tag brings.
                    commit(pending);
                    tag(in_.sliced(i + 1, end - i - 1));
                    i = end + 1;
                    continue;
                }
            }
            i = c == u'&' ? readEntity(in_, i, pending) : readChar(in_, i, pending);
        }
        commit(pending);
        // Spaces that only indent the markup after a closing </p> are not a line of their own, and
        // a closing </p> at the very end opens no empty line.
        held_.clear();
        if (afterParagraph_ && text_.size() > 1 && text_.back().runs.empty()) text_.pop_back();
        return std::move(text_);
    }

private:
    struct Open {
        QString name;
        RunStyle before;
    };

    static bool opensTag(QChar c) { return isAsciiLetter(c) || c == u'/' || c == u'!' || c == u'?'; }

    // The index of the first ">" at or after `from`, or -1. Every search starts further on than the
    // last one, so remembering what the last one found keeps the whole read linear.
    qsizetype nextClose(qsizetype from) {
        // This is still the first ">" for the new start, since nothing between the older start and
        // it matched.
        if (knownClose_ >= from) return knownClose_;
        // After one failed search, every later "<" is answered here, so a long row of unclosed
        // "<a" does not rescan the rest each time.
        if (noCloseFrom_ >= 0 && noCloseFrom_ <= from) return -1;
        for (qsizetype k = from; k < in_.size(); ++k) {
            if (in_[k] == u'>') return knownClose_ = k;
        }
        noCloseFrom_ = from;
        return -1;
    }

    void commit(QString& pending) {
        if (pending.isEmpty()) return;
        // Spaces right after a closing </p> may be mere indentation, so they wait in held_ until
        // what follows decides. Text or a <br> puts them on the line; an opening <p> or the end of
        // the input drops them. A no-break space is not among them and counts as text.
        if (afterParagraph_ && std::all_of(pending.begin(), pending.end(), isTagSpace)) {
            held_ += pending;
            heldStyle_ = style_;
            pending.clear();
            return;
        }
        // The held spaces came first in the input, so they must go in before the new text.
        commitHeld();
        append(pending, style_);
        pending.clear();
        afterParagraph_ = false;
    }

    void commitHeld() {
        if (held_.isEmpty()) return;
        append(held_, heldStyle_);
        held_.clear();
    }

    // Joins text to the last run when the styles are equal, which keeps neighbouring runs
    // different: "a<b></b>b" ends as one run.
    void append(const QString& s, const RunStyle& style) {
        std::vector<StyledRun>& runs = text_.back().runs;
        if (!runs.empty() && runs.back().style == style) {
            runs.back().text += s;
        } else {
            runs.push_back({s, style});
        }
    }

    void lineBreak() {
        commitHeld();
        // The line records the style in effect here, which gives it a height even if no text
        // follows.
        text_.push_back(TextLine{{}, style_});
        afterParagraph_ = false;
    }

    // Takes what stands between "<" and ">". The name ends at the first character that is no
    // letter or digit, so "br/" is read as "br".
    void tag(QStringView body) {
        if (body.startsWith(u'!') || body.startsWith(u'?')) return;  // comments, declarations
        const bool closing = body.startsWith(u'/');
        qsizetype k = closing ? 1 : 0;
        const qsizetype nameStart = k;
        while (k < body.size() && (isAsciiLetter(body[k]) || isAsciiDigit(body[k]))) ++k;
        const QString name = body.sliced(nameStart, k - nameStart).toString().toLower();
        const QStringView rest = body.sliced(k);

        if (name == u"p") {
            if (closing) {
                lineBreak();
                // This must follow lineBreak(), which clears the flag.
                afterParagraph_ = true;
            } else {
                held_.clear();
                const bool atStart = text_.size() == 1 && text_.front().runs.empty();
                // A <p> breaks the line only if there is something to break from. In "<p>a</p>
                // <p>b</p>" the first is at the start and the second finds the line that </p>
                // opened, so the result is two lines, "a" and "b".
                if (!atStart && !afterParagraph_) lineBreak();
                afterParagraph_ = false;
            }
            return;
        }
        if (name == u"br") {
            if (!closing) lineBreak();
            return;
        }
        const bool styling = name == u"b" || name == u"strong" || name == u"i" || name == u"em" ||
                             name == u"u" || name == u"font";
        if (!styling) return;
        if (closing) {
            close(name);
            return;
        }
        if (rest.trimmed().endsWith(u'/')) return;  // a self-closed style tag styles nothing
        // With 64 style tags open, a further one has no effect on the style.
        if (open_.size() >= kMaxNesting) return;
        // The style is saved before the tag changes it, so that closing the tag can bring it back.
        open_.push_back({name, style_});
        if (name == u"b" || name == u"strong") {
            style_.bold = true;
        } else if (name == u"i" || name == u"em") {
            style_.italic = true;
        } else if (name == u"u") {
            style_.underline = true;
        } else {
            readAttributes(rest, [this](const QString& attr, const QString& value) {
                if (attr == u"color") {
                    if (auto c = parseColor(value)) style_.color = c;
                } else if (attr == u"size") {
                    applySize(style_, value);
                } else if (attr == u"face") {
                    const QString face = value.trimmed();
                    if (!face.isEmpty()) style_.face = face;
                }
            });
        }
    }

    // Closes the innermost open tag of this name and whatever was opened inside it; a closing tag
    // that matches nothing is ignored.
    void close(const QString& name) {
        for (std::size_t k = open_.size(); k-- > 0;) {
            if (open_[k].name == name) {
                // The style is copied out first because the resize destroys the entry that holds
                // it.
                style_ = open_[k].before;
                open_.resize(k);
                return;
            }
        }
    }

    template <class F>
    static void readAttributes(QStringView s, F&& take) {
        qsizetype k = 0;
        while (k < s.size()) {
            while (k < s.size() && (isTagSpace(s[k]) || s[k] == u'/')) ++k;
            const qsizetype nameStart = k;
            while (k < s.size() && !isTagSpace(s[k]) && s[k] != u'=' && s[k] != u'/') ++k;
            const QString attr = s.sliced(nameStart, k - nameStart).toString().toLower();
            while (k < s.size() && isTagSpace(s[k])) ++k;
            QString value;
            if (k < s.size() && s[k] == u'=') {
                ++k;
                while (k < s.size() && isTagSpace(s[k])) ++k;
                qsizetype valueStart = k;
                if (k < s.size() && (s[k] == u'"' || s[k] == u'\'')) {
                    const QChar quote = s[k];
                    valueStart = ++k;
                    while (k < s.size() && s[k] != quote) ++k;
                    value = decodeText(s.sliced(valueStart, k - valueStart));
                    if (k < s.size()) ++k;
                } else {
                    while (k < s.size() && !isTagSpace(s[k])) ++k;
                    value = decodeText(s.sliced(valueStart, k - valueStart));
                }
            } else if (attr.isEmpty() && k < s.size()) {
                ++k;  // a stray character where a name should be
            }
            if (!attr.isEmpty()) take(attr, value);
        }
    }

    QStringView in_;
    ShortText text_;
    RunStyle style_;
    std::vector<Open> open_;
    // True while the current line was opened by </p> and has no text yet.
    bool afterParagraph_ = false;
    QString held_;
    RunStyle heldStyle_;
    // Both are indexes into the input, with -1 for nothing known yet: the last ">" found, and the
    // start from which a search found none.
    qsizetype knownClose_ = -1;
    qsizetype noCloseFrom_ = -1;
};

}  // namespace

ShortText readShortHtml(QStringView html) {
    return Reader(html).read();
}

// Turns "a\r\nb<c" into "a<br>b&lt;c". Quotes stay as they are, since they mean something only
// inside a tag.
QString plainToShortHtml(QStringView plain) {
    QString out;
    out.reserve(plain.size() + plain.size() / 8);
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const QChar c = plain[i];
        if (c == u'&') {
            out += u"&amp;";
        } else if (c == u'<') {
            out += u"&lt;";
        } else if (c == u'>') {
            out += u"&gt;";
        } else if (c == u'\r' || c == u'\n') {
            // Skipping the "\n" of a "\r\n" pair makes it one break instead of two.
            if (c == u'\r' && i + 1 < plain.size() && plain[i + 1] == u'\n') ++i;
            out += u"<br>";
        } else {
            out += c;
        }
    }
    return out;
}

QString plainOf(const ShortText& text) {
    QString out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The separator goes between lines only, so a single line gets none and an empty last line
        // leaves a "\n" at the end.
        if (i > 0) out += QChar(u'\n');
        for (const StyledRun& run : text[i].runs) out += run.text;
    }
    return out;
}

}  // namespace stage
