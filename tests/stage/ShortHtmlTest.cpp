/*
 * Reads short HTML into lines of styled runs and checks the result in two ways. Fixed cases are
 * written back in a compact notation by describe() and compared as strings, so one table covers
 * text, breaks and styles together. Plain text is sent through plainToShortHtml() and read back.
 * Random and very long inputs have no expected text of their own for the most part; for them the
 * tests ask that the reader ends and, for the random ones, that its runs are well formed.
 */
#include "stage/ShortHtml.h"

#include <gtest/gtest.h>

#include <random>

namespace stage {
namespace {

using namespace Qt::StringLiterals;

// Writes a read text compactly: lines joined with "\n", each styled run as "{flags}text".
QString describe(const ShortText& text) {
    QString out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The separator goes before every line but the first, so an empty first line shows as a
        // leading "\n", as in the case of the empty paragraph.
        if (i > 0) out += u'\n';
        for (const StyledRun& run : text[i].runs) {
            // The flags come in this fixed order, and expected strings must follow it. A run
            // without any style gets no braces at all.
            QStringList flags;
            if (run.style.bold) flags << "b";
            if (run.style.italic) flags << "i";
            if (run.style.underline) flags << "u";
            if (run.style.color) flags << "c=" + run.style.color->name();
            if (run.style.size) flags << "s=" + QString::number(*run.style.size);
            // A relative size shows as a step only while no absolute size is known: "+2" inside
            // size 20 reads as s=22, while "-1" with nothing around it stays step=-1.
            if (run.style.sizeStep != 0) flags << "step=" + QString::number(run.style.sizeStep);
            if (!run.style.face.isEmpty()) flags << "f=" + run.style.face;
            if (!flags.isEmpty()) out += "{" + flags.join(',') + "}";
            out += run.text;
        }
    }
    return out;
}

// The expected text is in describe()'s notation, and the first member is printed when the case
// fails.
struct Case {
    const char* what;
    QString html;
    QString expected;
};

TEST(ShortHtml, ReadsRunsAndLines) {
    // In the misnested case "</b>" closes the inner "<i>" along with the bold, so c is plain and
    // the later "</i>" finds nothing to close. In the stray case a "<" before a digit, a space or
    // another "<" is text, and so is "<b" when no ">" follows.
    const Case cases[] = {
        {"plain and ideographic spaces kept", u"a  b\u3000\u3000c   "_s, u"a  b\u3000\u3000c   "_s},
        {"bare ampersands stay", u"A & B &foo; C &amp D &"_s, u"A & B &foo; C &amp D &"_s},
        {"entities", u"&amp;&lt;&gt;&quot;&apos;&nbsp;&#65;&#x42;&#X43;&#x1F600;"_s,
         u"&<>\"'\u00A0ABC\U0001F600"_s},
        {"references to no character", u"&#0;|&#xD800;|&#x110000;|&#x7FFFFFFF;"_s,
         u"\uFFFD|\uFFFD|\uFFFD|\uFFFD"_s},
        {"br in any case and form", u"one<BR>two<br/>three<Br />four<br\t>five"_s,
         u"one\ntwo\nthree\nfour\nfive"_s},
        {"newlines in markup are no breaks", u"line\none\r\ntwo\rthree"_s, u"lineonetwothree"_s},
        {"paragraphs", u"<p align=\"center\">A</p><p>B</p>"_s, u"A\nB"_s},
        {"paragraph inside text", u"A<p>B</p>C"_s, u"A\nB\nC"_s},
        {"empty paragraph is an empty line", u"<p></p><p>B</p>"_s, u"\nB"_s},
        {"indentation between paragraphs", u"<p>A</p>\n  <p>B</p>  "_s, u"A\nB"_s},
        {"nested styles", u"<b>x<i>y</i><u>z</u></b>w"_s, u"{b}x{b,i}y{b,u}zw"_s},
        {"font attributes and relative sizes",
         u"<font color=\"#FF0000\" size=\"20\">r<font size=\"+2\">R</font></font>"
         u"<FONT SIZE='-1' FACE='Noto Serif'>s</FONT><font color=#0f0>g</font>"_s,
         u"{c=#ff0000,s=20}r{c=#ff0000,s=22}R{step=-1,f=Noto Serif}s{c=#00ff00}g"_s},
        {"bad attribute values are ignored", u"<font color=\"red\" size=\"big\" face=\"\" =x>a</font>"_s,
         u"a"_s},
        {"unknown tags and comments skipped",
         u"<span class=x>a</span><textformat leading='2'>b</textformat><!-- c -->d<?x?>"_s, u"abd"_s},
        {"misnested tags close what they enclose", u"<b>a<i>b</b>c</i>d"_s, u"{b}a{b,i}bcd"_s},
        {"unclosed and unmatched tags", u"</b></font>x<b>y"_s, u"x{b}y"_s},
        {"stray and unterminated <", u"1<2 and 3>2, a < b, <<b>>, x <b"_s,
         u"1<2 and 3>2, a < b, <{b}>, x <b"_s},
        {"controls and broken UTF-16", u"a\u0001b\u007F\u0085c"_s + QChar(0xD800) + u"x"_s + QChar(0xDC00),
         u"abc\uFFFDx\uFFFD"_s},
        {"line separators do not break", u"a\u2028b"_s, u"a b"_s},
        {"empty", u""_s, u""_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(describe(readShortHtml(c.html)), c.expected) << c.what;
    }
}

TEST(ShortHtml, LineRemembersTheStyleItStartsIn) {
    // An empty line takes its height from the size in effect at the break.
    const ShortText t = readShortHtml(u"a<font size='30'><br></font>"_s);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_TRUE(t[1].runs.empty());
    // The break is read inside the font tag, so the second line starts at 30 although it has no
    // run to carry a size and the tag closes right after.
    EXPECT_EQ(t[1].style.size, 30.0);
}

TEST(ShortHtml, PlainTextReadsBackAsWritten) {
    // The text looks like markup on purpose: "<b>" and "&amp;" must come back as these very
    // characters. All three kinds of line end are present and come back as "\n".
    const QString plain = u"a<b>&amp;  c\r\nd\re\nf\u3000g"_s;
    const ShortText t = readShortHtml(plainToShortHtml(plain));
    EXPECT_EQ(plainOf(t), u"a<b>&amp;  c\nd\ne\nf\u3000g"_s);
    EXPECT_EQ(describe(t), plainOf(t)) << "plain text carries no style";
}

// Whatever the input, the reader ends, and what it yields is well formed.
void expectWellFormed(const ShortText& t, const QString& input) {
    // Even an empty input yields one line. A failed ASSERT leaves only this helper, so the caller
    // goes on with its next input.
    ASSERT_FALSE(t.empty());
    for (const TextLine& line : t) {
        for (std::size_t k = 0; k < line.runs.size(); ++k) {
            const StyledRun& run = line.runs[k];
            ASSERT_FALSE(run.text.isEmpty()) << qPrintable(input);
            if (k > 0) {
                // Neighbouring runs must differ in style; equal ones have to be merged into one.
                ASSERT_FALSE(run.style == line.runs[k - 1].style) << qPrintable(input);
            }
            for (qsizetype i = 0; i < run.text.size(); ++i) {
                const char16_t u = run.text[i].unicode();
                ASSERT_TRUE(u >= 0x20 || u == u'\t') << qPrintable(input);
                if (QChar::isHighSurrogate(u)) {
                    ASSERT_TRUE(i + 1 < run.text.size() && run.text[i + 1].isLowSurrogate());
                    // Skips the low half of the pair just checked, which the next turn would
                    // otherwise take for a lone surrogate.
                    ++i;
                } else {
                    ASSERT_FALSE(QChar::isLowSurrogate(u)) << qPrintable(input);
                }
            }
        }
    }
}

TEST(ShortHtml, SurvivesRandomInput) {
    // Markup characters are drawn often so that random strings reach every path of the reader.
    const QString alphabet = u"<>&;/#=\"' \n\rbBrRpPfontcolrsizeaxX0123456789+-!\u3000"_s;
    // The fixed seed gives the same strings on every run, so a failure can be repeated.
    std::mt19937 random(20240611);
    for (int n = 0; n < 4000; ++n) {
        QString s;
        const int length = static_cast<int>(random() % 120);
        for (int i = 0; i < length; ++i) {
            if (random() % 4 == 0) {
                // One unit in four is any 16-bit value, which brings in control characters and
                // unpaired surrogates.
                s += QChar(static_cast<char16_t>(random() % 0x10000));
            } else {
                s += alphabet[static_cast<qsizetype>(random() % alphabet.size())];
            }
        }
        // The same string is read as markup and then, through the converter, as plain text.
        expectWellFormed(readShortHtml(s), s);
        expectWellFormed(readShortHtml(plainToShortHtml(s)), s);
    }
}

TEST(ShortHtml, HugeHostileInputsReadInLinearTime) {
    // Each would take quadratic time if a "<" or "&" looked ahead to the end of the text every time.
    const int n = 100000;
    // With 100000 openings, looking ahead to the end each time would take about 10^10 steps. No
    // time is measured; a quadratic reader shows by the test hardly ending.
    const QString inputs[] = {u"<a"_s.repeated(n), u"&#"_s.repeated(n), u"<b>"_s.repeated(n),
                              u"</font>"_s.repeated(n), u"<font size='+1'>"_s.repeated(n)};
    for (const QString& s : inputs) {
        const ShortText t = readShortHtml(s);
        ASSERT_FALSE(t.empty());
    }
    // This input contains no ">", so no tag is ever completed and all of it stays text.
    EXPECT_EQ(plainOf(readShortHtml(inputs[0])), inputs[0]);
}

}  // namespace
}  // namespace stage
