#include "guide/GuideBtnGroupe.h"

#include <QPainterPath>

#include "art/Type.h"
#include "guide/HubButtons.h"
#include "stage/Shape.h"
#include "stage/TextField.h"

namespace guide {

namespace {

constexpr double kIconSize = 40;
constexpr double kIconCentreY = -18;
// The icon's box, centred on the icon and taller than any icon's line, reaches up to the tile's top
// edge and no further, so that the button takes touches on its tile alone; the icon stands the field's
// inner padding below kIconCentreY.
constexpr double kIconBoxHeight = 72;
constexpr double kIconPadding = 2;
// Two lines of caption at its size, between the icon and the tile's lower edge.
const QRectF kCaptionBox(-49, 7, 98, 43);
constexpr double kCaptionSize = 13;
constexpr double kHeadingWidth = 430;
constexpr double kRuleWidth = 440;
// Room below the last row, so that it stands fully on screen when the grid rests at its bottom.
constexpr double kBackingBelowLastRow = 212;

std::shared_ptr<stage::TextField> iconField(const QString& icon, bool glyph,
                                            std::optional<stage::HanShapes> shapes) {
    auto f = std::make_shared<stage::TextField>();
    stage::TextFormat format;
    format.align = stage::Align::Center;
    format.size = glyph ? kIconSize * 0.9 : kIconSize;
    format.color = art::kOnBar;
    format.bold = glyph;
    if (!glyph) format.font = QStringLiteral("Material Icons");
    f->setDefaultTextFormat(format);
    // Centred in a box rather than measured here, so that the faces of the other scripts' Han shapes
    // are opened when the hub is first drawn, not at start-up.
    f->setFieldSize(HubButton::kSide, kIconBoxHeight);
    f->setVerticalAlign(stage::VerticalAlign::Middle);
    f->setHanShapes(shapes);
    f->setText(icon);
    f->setPos(-HubButton::kSide / 2, kIconCentreY - kIconBoxHeight / 2 + kIconPadding);
    return f;
}

}  // namespace

HubButton::HubButton(const HubButtonRow& row, const QColor& colour) : face_(QString::fromLatin1(row.face)) {
    auto tile = stage::Shape::rect(QRectF(-kSide / 2, -kSide / 2, kSide, kSide), colour, art::kRadius);
    addChild(tile);
    auto icon = iconField(QString::fromUtf8(row.icon), row.glyph, row.shapes);
    if (row.iconClip) {
        BottanLogo = std::make_shared<stage::Clip>();
        BottanLogo->name = "BottanLogo";
        BottanLogo->addChild(icon);
        addChild(BottanLogo);
    } else {
        // This face is drawn with its caption only; its icon is part of the tile's art.
        icon->setMouseEnabled(false);
        addChild(icon);
    }
    caption_ = std::make_shared<stage::TextField>();
    caption_->name = "BtnNameTb";
    caption_->setDefaultTextFormat(art::format(kCaptionSize, art::kOnBar, stage::Align::Center, true));
    caption_->setMultiline(true);
    caption_->setWordWrap(true);
    caption_->setShrinkToFit(true);
    caption_->setBalancedLines(true);
    caption_->setVerticalAlign(stage::VerticalAlign::Middle);
    caption_->setHanShapes(row.shapes);
    caption_->setFieldSize(kCaptionBox.width(), kCaptionBox.height());
    caption_->setPos(kCaptionBox.topLeft());
    addChild(caption_);
}

void HubButton::setUp() {
    if (BottanLogo) BottanLogo->setMouseEnabled(false);
    caption_->setMouseEnabled(false);
}

GuideBtnGroupe::GuideBtnGroupe() {
    name = "GuideBtnGroup";
    backing_ = stage::Shape::rect(QRectF(0, 0, 480, 100), art::kPage);
    addChild(backing_);
    for (std::size_t i = 0; i < GuideTB.size(); ++i) {
        auto f = std::make_shared<stage::TextField>();
        f->name = QStringLiteral("GuideTB%1").arg(i + 1, 2, 10, QLatin1Char('0')).toStdString();
        const bool note = i == 1;
        f->setDefaultTextFormat(note
                                    ? art::format(art::kHintSize, art::kSecondaryText)
                                    : art::format(art::kEntryNameSize, art::kText, stage::Align::Left, true));
        f->setMultiline(true);
        f->setWordWrap(true);
        f->setAutoSize(stage::AutoSize::Left);
        f->setFieldSize(kHeadingWidth, 24);
        GuideTB[i] = f;
        addChild(f);
    }
    // The captions of one row are shown at one size.
    std::map<int, std::shared_ptr<stage::TextSizeGroup>> rowSizes;
    for (const HubButtonRow& row : hubButtonRows()) {
        auto b = std::make_shared<HubButton>(row, sectionColour(row.section));
        b->name = row.name;
        auto& rowSize = rowSizes[row.row];
        if (!rowSize) rowSize = std::make_shared<stage::TextSizeGroup>();
        b->BtnNameTb().setSizeGroup(rowSize);
        buttons[QString::fromLatin1(row.name)] = b;
        addChild(b);
    }
}

GuideBtnGroupe::~GuideBtnGroupe() = default;

void GuideBtnGroupe::setUp() {
    // 1. The hidden button; 2 and 3. rules and headings that take no touches.
    button(QStringLiteral("to_Thai_btn")).hide();
    for (auto& f : GuideTB) f->setMouseEnabled(false);
    // 4. Row y values: a row step within a section, K1 across a heading.
    K[0] = 195;
    const bool headingBefore[13] = {false, false, true, false, true,  false, false,
                                    true,  true,  true, false, false, true};
    for (std::size_t i = 1; i < K.size(); ++i)
        K[i] = K[i - 1] + (headingBefore[i] ? K[0] : static_cast<int>(C3));
    // 5 and 6. Headings, and a rule under each but the note.
    const int headingY[8] = {10,
                             70,
                             K[1] + static_cast<int>(C1),
                             K[3] + static_cast<int>(C1),
                             K[6] + static_cast<int>(C1),
                             K[7] + static_cast<int>(C1),
                             K[8] + static_cast<int>(C1),
                             K[11] + static_cast<int>(C1)};
    for (std::size_t i = 0; i < GuideTB.size(); ++i) GuideTB[i]->setPos(TecfX, headingY[i]);
    const std::size_t ruled[7] = {0, 2, 3, 4, 5, 6, 7};
    for (std::size_t r = 0; r < HR.size(); ++r) {
        auto rule = stage::Shape::rect(QRectF(0, 0, kRuleWidth, 1.5), art::kHairline);
        auto hr = std::make_shared<stage::Clip>();
        hr->name = QStringLiteral("HR%1").arg(r + 1, 2, 10, QLatin1Char('0')).toStdString();
        hr->addChild(rule);
        hr->setMouseEnabled(false);
        hr->setPos(HrX, headingY[ruled[r]] + static_cast<int>(C2));
        HR[r] = hr;
        addChild(hr);
    }
    // 7. The buttons.
    for (const HubButtonRow& row : hubButtonRows()) {
        buttons[QString::fromLatin1(row.name)]->setPos(row.x, K[static_cast<std::size_t>(row.row - 1)]);
    }
    // A backing under everything, so that a drag can start anywhere on the grid.
    const double height = K[12] + kBackingBelowLastRow;
    QPainterPath backing;
    backing.addRect(QRectF(0, 0, 480, height));
    backing_->setPath(backing);
}

}  // namespace guide
