#include "stage/TextField.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include "stage/Stage.h"
#include "support/TextFieldProbe.h"

namespace stage {

namespace {

using namespace Qt::StringLiterals;

// Paints a clip, given in stage coordinates, into a transparent image of the stage's size.
QImage paintAlone(const Clip& clip, double scale = 1) {
    QImage image(static_cast<int>(Stage::kWidth * scale), static_cast<int>(Stage::kHeight * scale),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.scale(scale, scale);
    clip.paint(p, QRectF(0, 0, Stage::kWidth, Stage::kHeight));
    return image;
}

// The smallest rectangle around the pixels that are not transparent.
QRect inkRect(const QImage& image) {
    QRect r;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) > 0) r = r.united(QRect(x, y, 1, 1));
        }
    }
    return r;
}

class TextFieldTest : public ::testing::Test {
protected:
    TextFieldTest() {
        stage.setRepaintHandler([this](const QRectF&) { ++repaints; });
        stage.root().addChild(field);
        repaints = 0;
    }

    ManualClock clock;
    Stage stage{clock};
    std::shared_ptr<TextField> field = make<TextField>("field");
    int repaints = 0;
};

TEST_F(TextFieldTest, AutoSizeKeepsItsAnchorAsTheTextChanges) {
    struct Anchor {
        AutoSize mode;
        double anchorX(const QRectF& r) const {
            if (mode == AutoSize::Center) return r.center().x();
            if (mode == AutoSize::Right) return r.right();
            return r.left();
        }
    };
    for (AutoSize mode : {AutoSize::Left, AutoSize::Center, AutoSize::Right}) {
        field->setPos(240, 100);
        field->setAutoSize(mode);
        field->setText(u"短い"_s);
        const QRectF shortBox = field->bounds(nullptr);
        field->setText(u"ずっと長いテキスト in two scripts"_s);
        const QRectF longBox = field->bounds(nullptr);
        const Anchor a{mode};
        EXPECT_GT(longBox.width(), shortBox.width() + 50);
        EXPECT_NEAR(a.anchorX(shortBox), 240, 1e-6);
        EXPECT_NEAR(a.anchorX(longBox), 240, 1e-6);
        EXPECT_NEAR(shortBox.top(), 100, 1e-6);
        EXPECT_NEAR(longBox.top(), 100, 1e-6);
        // The box is the text and the padding around it.
        EXPECT_NEAR(longBox.width(), field->textWidth() + 4, 1e-6);
        EXPECT_NEAR(longBox.height(), field->textHeight() + 4, 1e-6);
    }
}

TEST_F(TextFieldTest, LinesBreakOnlyAtBrAndParagraphs) {
    field->setAutoSize(AutoSize::Left);
    field->setHtmlText(u"one<br>two\nthree<p>four</p>"_s);
    EXPECT_EQ(field->text(), u"one\ntwothree\nfour"_s);
    EXPECT_EQ(field->lineCount(), 1) << "a single-line field joins its lines";
    const double joinedHeight = field->textHeight();

    field->setMultiline(true);
    EXPECT_EQ(field->lineCount(), 3);
    EXPECT_NEAR(field->textHeight(), 3 * joinedHeight, 1);

    // Plain text breaks at "\n", "\r" and "\r\n" alike.
    field->setText(u"a\nb\rc\r\nd"_s);
    EXPECT_EQ(field->lineCount(), 4);
}

TEST_F(TextFieldTest, WordWrapWrapsAtTheBoxWidth) {
    field->setMultiline(true);
    field->setFieldSize(100, 400);
    const QString texts[] = {u"The quick brown fox jumps over the lazy dog"_s,
                             u"灯谷原の商店街は駅の北口から川沿いに続いています"_s};
    for (const QString& text : texts) {
        field->setWordWrap(false);
        field->setText(text);
        EXPECT_EQ(field->lineCount(), 1) << qPrintable(text);
        EXPECT_GT(field->textWidth(), 100);

        field->setWordWrap(true);
        EXPECT_GE(field->lineCount(), 3) << qPrintable(text);
        EXPECT_LE(field->textWidth(), 96.01) << "within the box less its padding";
    }
    // Wrapping breaks between words, not inside them.
    field->setText(u"alpha beta gamma delta"_s);
    field->setFieldSize(60, 400);
    EXPECT_EQ(field->lineCount(), 4);
}

TEST_F(TextFieldTest, ShrinkToFitDrawsTheWholeTextInsideTheBox) {
    field->setPos(10, 10);
    field->setFieldSize(80, 24);
    TextFormat f;
    f.size = 16;
    field->setDefaultTextFormat(f);
    field->setText(u"A label far too long for its box"_s);
    ASSERT_FALSE(field->fitsBox());

    // The box spans pixels 10 to 89; its text area, inside the padding, 12 to 87.
    const QRect cut = inkRect(paintAlone(*field));
    EXPECT_EQ(cut.right(), 89) << "without shrinking the text is cut at the box's edge";

    field->setShrinkToFit(true);
    const QRect shrunk = inkRect(paintAlone(*field));
    EXPECT_GE(shrunk.left(), 10);
    EXPECT_LE(shrunk.right(), 88) << "the whole line ends inside the text area";
    EXPECT_GT(shrunk.width(), 70) << "shrunk only as far as needed";
    EXPECT_FALSE(field->fitsBox()) << "fitsBox speaks of the format's size";

    // A wrapping field shrinks until all its lines fit the height, and still wraps at the width.
    field->setMultiline(true);
    field->setWordWrap(true);
    field->setFieldSize(80, 40);
    const QRect wrapped = inkRect(paintAlone(*field));
    EXPECT_LE(wrapped.bottom(), 10 + 40 - 2);
    EXPECT_LE(wrapped.right(), 88);
    EXPECT_GT(field->lineCount(), 1);
    EXPECT_GT(wrapped.height(), 20) << "several lines, not one tiny one";
}

// Captions: a fixed size, a second line where the text is long, a smaller size only where two lines
// cannot hold it, and one size for a whole row.
TEST_F(TextFieldTest, CaptionsWrapAtTheirSizeAndShrinkOnlyAsOneRow) {
    constexpr double kWidth = 98, kHeight = 43;  // two lines at 13
    const auto caption = [](const QString& html) {
        auto f = std::make_shared<TextField>();
        TextFormat format;
        format.size = 13;
        format.bold = true;
        format.align = Align::Center;
        f->setDefaultTextFormat(format);
        f->setMultiline(true);
        f->setWordWrap(true);
        f->setShrinkToFit(true);
        f->setBalancedLines(true);
        f->setVerticalAlign(VerticalAlign::Middle);
        f->setFieldSize(kWidth, kHeight);
        f->setHtmlText(html);
        return f;
    };
    const auto inside = [&](const TextField& f) {
        return QRectF(0, 0, kWidth, kHeight).contains(f.textRect());
    };
    struct Case {
        QString text;
        int lines;  // at the fixed size; 0: more than two
        bool shrinks;
    };
    const Case cases[] = {
        {u"Taxis"_s, 1, false},
        {u"Public Facilitys"_s, 2, false},
        {u"公共機関の電話帳"_s, 2, false},
        {u"Town<br>News"_s, 2, false},  // a break of its own, though one line would hold it
        {u"Kitahara Farm Pick-Your-Own Harvest Village"_s, 0, true},
        {u"Unbreakablewordlongerthanthebox"_s, 1, true},  // shrinks rather than cut the word
    };
    for (const Case& c : cases) {
        auto f = caption(c.text);
        const int lines = f->lineCount();
        EXPECT_TRUE(c.lines > 0 ? lines == c.lines : lines > 2) << qPrintable(c.text) << ": " << lines;
        EXPECT_EQ(f->textScale() < 1, c.shrinks) << qPrintable(c.text);
        EXPECT_TRUE(inside(*f)) << qPrintable(c.text) << " lies inside its box";
    }
    // Two lines that share the width evenly, not one word left alone below.
    auto two = caption(u"サークル・クラブ"_s);
    EXPECT_EQ(two->lineCount(), 2);
    const double balancedWidth = two->textRect().width();
    two->setBalancedLines(false);
    EXPECT_EQ(two->lineCount(), 2);
    EXPECT_LT(balancedWidth, two->textRect().width() - 13) << "at least one character narrower";

    // A row takes the smallest size any of its captions needs, and gives it up when that caption changes.
    auto row = std::make_shared<TextSizeGroup>();
    std::vector<std::shared_ptr<TextField>> fields;
    for (const Case& c : {cases[0], cases[1], cases[4]}) {
        fields.push_back(caption(c.text));
        fields.back()->setSizeGroup(row);
    }
    const double needed = caption(cases[4].text)->textScale();
    for (const auto& f : fields) {
        EXPECT_DOUBLE_EQ(f->textScale(), needed) << qPrintable(f->text());
        EXPECT_TRUE(inside(*f)) << qPrintable(f->text());
    }
    fields[2]->setText(u"Hotels"_s);
    for (const auto& f : fields) EXPECT_DOUBLE_EQ(f->textScale(), 1) << qPrintable(f->text());
    fields[2].reset();  // a caption that goes leaves its row
    fields[1]->setHtmlText(cases[4].text);
    EXPECT_DOUBLE_EQ(fields[0]->textScale(), needed);
}

TEST_F(TextFieldTest, VerticalAlignPlacesTheTextInAFixedBox) {
    field->setPos(0, 100);
    field->setFieldSize(200, 100);
    field->setText(u"Middle"_s);
    const QRect top = inkRect(paintAlone(*field));
    EXPECT_LT(top.top(), 100 + 10);

    field->setVerticalAlign(VerticalAlign::Middle);
    const QRect middle = inkRect(paintAlone(*field));
    EXPECT_NEAR(middle.center().y(), 150, 3);
}

TEST_F(TextFieldTest, ChangesRepaintButSettingTheSameValuesDoesNot) {
    TextFormat f;
    f.size = 20;
    const std::vector<GlowFilter> glow{GlowFilter{}};
    field->setText(u"喫 茶 店"_s);
    field->setDefaultTextFormat(f);
    field->setFilters(glow);
    field->setFieldSize(120, 30);
    field->setHanShapes(HanShapes::Japanese);
    EXPECT_GT(repaints, 0);

    repaints = 0;
    field->setText(u"喫 茶 店"_s);
    field->setHtmlText(field->htmlText());
    field->setDefaultTextFormat(f);
    field->setFilters(glow);
    field->setFieldSize(120, 30);
    field->setAutoSize(AutoSize::None);
    field->setMultiline(false);
    field->setWordWrap(false);
    field->setShrinkToFit(false);
    field->setHanShapes(HanShapes::Japanese);
    EXPECT_EQ(repaints, 0);

    field->setText(u"喫茶店"_s);
    EXPECT_GT(repaints, 0);
}

TEST_F(TextFieldTest, FaceFollowsTheHanShapes) {
    field->setText(u"直骨海"_s);
    const std::pair<HanShapes, QString> faces[] = {{HanShapes::Japanese, u"Noto Sans CJK JP"_s},
                                                   {HanShapes::TraditionalChinese, u"Noto Sans CJK TC"_s},
                                                   {HanShapes::SimplifiedChinese, u"Noto Sans CJK SC"_s}};
    for (const auto& [shapes, face] : faces) {
        field->setHanShapes(shapes);
        EXPECT_EQ(TextFieldProbe::family(*field), face);
    }

    // Without a choice of its own the field keeps the stage's language from its first drawing after a
    // text change.
    field->setHanShapes(std::nullopt);
    stage.setDefaultHanShapes(HanShapes::TraditionalChinese);
    paintAlone(stage.root());
    stage.setDefaultHanShapes(HanShapes::SimplifiedChinese);
    paintAlone(stage.root());
    EXPECT_EQ(TextFieldProbe::family(*field), u"Noto Sans CJK TC"_s);
    field->setText(u"直骨海。"_s);
    paintAlone(stage.root());
    EXPECT_EQ(TextFieldProbe::family(*field), u"Noto Sans CJK SC"_s);
    // Writing the same text again in another language is a change of language all the same.
    stage.setDefaultHanShapes(HanShapes::Japanese);
    field->setText(u"直骨海。"_s);
    paintAlone(stage.root());
    EXPECT_EQ(TextFieldProbe::family(*field), u"Noto Sans CJK JP"_s);

    // A face set in the format is passed through.
    TextFormat icons;
    icons.font = u"Material Icons"_s;
    field->setDefaultTextFormat(icons);
    EXPECT_EQ(TextFieldProbe::family(*field), u"Material Icons"_s);

    // Off the stage, Japanese.
    auto alone = std::make_shared<TextField>();
    alone->setText(u"直"_s);
    EXPECT_EQ(TextFieldProbe::family(*alone), u"Noto Sans CJK JP"_s);
}

TEST_F(TextFieldTest, GlowDrawsAHaloBeneathTheGlyphs) {
    field->setPos(20, 20);
    field->setAutoSize(AutoSize::Left);
    TextFormat f;
    f.size = 40;
    f.color = QColor(0, 0, 0);
    field->setDefaultTextFormat(f);
    field->setText(u"\u25A0"_s);  // a solid square: its edges are easy to find
    const QRect glyph = inkRect(paintAlone(*field, 2));
    ASSERT_FALSE(glyph.isEmpty());

    GlowFilter glow;
    glow.color = QColor(0xDE, 0xFF, 0xFF);
    glow.blurX = glow.blurY = 6;
    glow.strength = 4;
    field->setFilters({glow});
    const QImage withGlow = paintAlone(*field, 2);
    const QRect halo = inkRect(withGlow);
    EXPECT_TRUE(halo.contains(glyph));
    EXPECT_GT(halo.width(), glyph.width() + 8) << "reaches past the glyph at twice the scale";

    // Just outside the glyph: the glow's colour; inside it: the text's, drawn over the glow.
    const QColor outside = withGlow.pixelColor(glyph.left() - 3, glyph.center().y());
    EXPECT_GT(outside.alpha(), 200);
    EXPECT_GT(outside.blue(), 200);
    EXPECT_LT(outside.red(), outside.green());
    const QColor inside = withGlow.pixelColor(glyph.center());
    EXPECT_EQ(inside, QColor(0, 0, 0));
}

}  // namespace
}  // namespace stage
