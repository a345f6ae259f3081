/*
 * Builds seven kinds of button from one table. The kind selects a row, and the constructor takes
 * the pictures, the names and the label's box from it. At set-up the glow is hidden and initBtn
 * picks the row's text by the current language and hands it to setLabel. A later change of
 * language does not rewrite the label by itself. Showing the glow is left to the users of glow().
 */
#include "app/MainButton.h"

#include <QRectF>
#include <array>

#include "art/Type.h"
#include "stage/SvgPicture.h"
#include "stage/TextField.h"

namespace app {

namespace {

// All that sets one kind apart from another. The art names serve twice, as file names and, for the
// frame, as the child's name.
struct Row {
    MainButtonKind kind;
    const char* className;
    const char* frameArt;
    const char* glowArt;
    const char* glowName;
    // The label's box in the button's coordinates.
    QRectF labelBox;
    LangText setUpLabel;
};

// The Return family puts frame and glow at the button's origin and the label at (-46, -17).
const QRectF kReturnLabel(-46, -17, 92, 34);
const QRectF kBarLabel(6, 4, 116, 48);
const QRectF kFlyerZoomLabel(6, 4, 108, 52);

// With no text for other codes, Lang::None gets the Japanese one.
const LangText kGuideStart{"<b>ガイド<br>スタート</b>", "<b>Guide<br>Start</b>", "<b>指南<br>開始</b>",
                           "<b>指南<br>開始</b>", std::nullopt};
const LangText kReturn{"戻る", "Return", "返回", "返回", std::nullopt};
const QString kZoomBack = QStringLiteral("ズーム<br>を戻す");
// The same text stands in all four places, so pick returns it whatever the language.
const LangText kZoomBackEverywhere{kZoomBack, kZoomBack, kZoomBack, kZoomBack, std::nullopt};
const QString kHideList = QStringLiteral("リスト<br>を隠す");
const LangText kHideListEverywhere{kHideList, kHideList, kHideList, kHideList, std::nullopt};

// The rows must keep the order of MainButtonKind, because rowOf uses the enum's value as the
// index: mainBtn2Mc is 2 and so must be the third row. The table copies the boxes and texts above,
// which therefore have to be defined before it.
const std::array<Row, 7> kRows{{
    {MainButtonKind::mainBtn3Mc, "mainBtn3Mc", "btn_frame01", "btn_grow", "btn_grow", kBarLabel, kGuideStart},
    {MainButtonKind::mainBtn4Mc, "mainBtn4Mc", "btn_frame01", "btn_grow", "btn_grow", kBarLabel,
     kZoomBackEverywhere},
    {MainButtonKind::mainBtn2Mc, "mainBtn2Mc", "btn_frame02", "revbtn_grow", "revbtn_grow", kReturnLabel,
     kReturn},
    {MainButtonKind::mainBtn21Mc, "mainBtn21Mc", "btn_frame021", "revbtn_grow", "revbtn_grow", kReturnLabel,
     kReturn},
    {MainButtonKind::mainBtn221Mc, "mainBtn221Mc", "btn_frame02", "revbtn_grow", "revbtn_grow", kReturnLabel,
     kReturn},
    {MainButtonKind::mainBtn7Mc, "mainBtn7Mc", "btn_frame09", "flyer_btn_grow9", "flyer_btn_grow9",
     kFlyerZoomLabel, kZoomBackEverywhere},
    {MainButtonKind::mainBtn8Mc, "mainBtn8Mc", "btn_frame01", "flyer_btn_grow", "flyer_btn_grow", kBarLabel,
     kHideListEverywhere},
}};

const Row& rowOf(MainButtonKind kind) {
    return kRows[static_cast<std::size_t>(kind)];
}

// Turns "btn_grow" into ":/art/buttons/btn_grow.svg", a path in the program's built-in resources.
QString artPath(const char* name) {
    return QStringLiteral(":/art/buttons/%1.svg").arg(QLatin1String(name));
}

constexpr double kLabelSize = 15;

}  // namespace

MainButton::MainButton(MainButtonKind kind, std::function<Lang()> language)
    : kind_(kind), language_(std::move(language)) {
    const Row& row = rowOf(kind);
    name = row.className;
    frame_ = std::make_shared<stage::SvgPicture>(artPath(row.frameArt));
    frame_->name = row.frameArt;
    glow_ = std::make_shared<stage::SvgPicture>(artPath(row.glowArt));
    glow_->name = row.glowName;
    label_ = std::make_shared<stage::TextField>();
    label_->name = "MainBtnTb";
    label_->setDefaultTextFormat(art::format(kLabelSize, art::kOnBar, stage::Align::Center));
    label_->setMultiline(true);
    label_->setShrinkToFit(true);
    label_->setFieldSize(row.labelBox.width(), row.labelBox.height());
    label_->setVerticalAlign(stage::VerticalAlign::Middle);
    label_->setPos(row.labelBox.topLeft());
    label_->setMouseEnabled(false);
    // Added from back to front, so that the label stays readable over the glow.
    addChild(frame_);
    addChild(glow_);
    addChild(label_);
}

MainButton::~MainButton() = default;

void MainButton::setUp() {
    glow_->hide();
    frame_->setPos(0, 0);
    glow_->setPos(0, 0);
    initBtn();
}

void MainButton::initBtn() {
    // An empty language function counts as Lang::None, which selects the fallback text, here the
    // Japanese one.
    setLabel(rowOf(kind_).setUpLabel.pick(language_ ? language_() : Lang::None));
}

void MainButton::setLabel(const QString& html) {
    label_->setHtmlText(html);
}

QString MainButton::label() const {
    return label_->htmlText();
}

}  // namespace app
