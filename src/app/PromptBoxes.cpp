/*
 * Builds modal boxes that stay on the stage until the user answers. Each constructor creates the
 * whole box, and setUp hides the highlights and connects the pointer signals, which are kept in
 * connections_. An answer clears those connections and takes the box off its parent; accepting or
 * choosing a language also runs the callback given to the constructor. The texts are not part of
 * construction: the message box leaves its fields to the caller, and the language box fills its
 * own in writeLabels.
 */
#include "app/PromptBoxes.h"

#include "art/Type.h"
#include "stage/HanShapes.h"
#include "stage/Shape.h"
#include "stage/SvgPicture.h"
#include "stage/TextField.h"

namespace app {

namespace {

// The boxes stand at the stage centre; these cover the drawn stage around them.
const QRectF kWholeScreen(-320, -400, 640, 800);
// The last value is the opacity: 0x8C is 140 of 255, so a little under half of the screen beneath
// shows through.
const QColor kDim(0x22, 0x28, 0x2E, 0x8C);
// The boxes are measured from the stage centre and must not overlap: the title ends at y -80, the
// message runs from -66 to 38, and the buttons start at 60, with 20 units between the two.
const QRectF kTitle(-180, -132, 360, 52);
const QRectF kMessage(-176, -66, 352, 104);
const QRectF kDecline(-180, 60, 170, 56);
const QRectF kAccept(10, 60, 170, 56);

// One rectangle gives both the size and the position. The field comes back without a name or a
// text.
std::shared_ptr<stage::TextField> field(const QRectF& box, const stage::TextFormat& format) {
    auto f = std::make_shared<stage::TextField>();
    f->setDefaultTextFormat(format);
    f->setMultiline(true);
    f->setWordWrap(true);
    f->setShrinkToFit(true);
    f->setVerticalAlign(stage::VerticalAlign::Middle);
    f->setFieldSize(box.width(), box.height());
    f->setPos(box.topLeft());
    return f;
}

std::shared_ptr<stage::SvgPicture> picture(const char* path, const char* name) {
    auto p = std::make_shared<stage::SvgPicture>(QString::fromLatin1(path));
    p->name = name;
    return p;
}

}  // namespace

// --- Rate and tweet box -----------------------------------------------------------------------------

MsgBoxMc::MsgBoxMc(std::function<void()> onAccept) : onAccept_(std::move(onAccept)) {
    DalogBackWall = stage::Shape::rect(kWholeScreen, Qt::transparent);
    DalogBackWall->name = "DalogBackWall";
    MaskMc = stage::Shape::rect(kWholeScreen, kDim);
    MaskMc->name = "MaskMc";
    MsgBoxBwMc = picture(":/art/msgbox/frame.svg", "MsgBoxBwMc");
    MsgBoxBtn1 = picture(":/art/msgbox/button_highlight.svg", "MsgBoxBtn1");
    // The picture's origin goes to the middle of the button, here (-95, 88), while the text field
    // of the same button is placed by its top left corner.
    MsgBoxBtn1->setPos(kDecline.center());
    MsgBoxBtn2 = picture(":/art/msgbox/button_highlight.svg", "MsgBoxBtn2");
    MsgBoxBtn2->setPos(kAccept.center());
    MsgBoxTextField1 = field(kTitle, art::format(art::kEntryNameSize, art::kText, stage::Align::Center));
    MsgBoxTextField1->name = "MsgBoxTextField1";
    MsgBoxTextField2 = field(kMessage, art::format(art::kBodySize, art::kText, stage::Align::Center));
    MsgBoxTextField2->name = "MsgBoxTextField2";
    // Declining reads as clearly as accepting: the box asks, it does not steer.
    BtnMsgBox1 = field(kDecline, art::format(art::kBodySize, art::kText, stage::Align::Center));
    BtnMsgBox1->name = "BtnMsgBox1";
    BtnMsgBox2 = field(kAccept, art::format(art::kBodySize, art::kText, stage::Align::Center));
    BtnMsgBox2->name = "BtnMsgBox2";
    // Listed from back to front. The wall must come first so that it lies beneath everything else,
    // and the two button texts last, since they are what the pointer has to reach above their
    // highlights.
    for (const auto& c :
         std::initializer_list<stage::ClipPtr>{DalogBackWall, MaskMc, MsgBoxBwMc, MsgBoxBtn1, MsgBoxBtn2,
                                               MsgBoxTextField1, MsgBoxTextField2, BtnMsgBox1, BtnMsgBox2}) {
        addChild(c);
    }
    // Title and message are only read, so they leave the pointer to what lies beneath.
    MsgBoxTextField1->setMouseEnabled(false);
    MsgBoxTextField2->setMouseEnabled(false);
}

MsgBoxMc::~MsgBoxMc() = default;

void MsgBoxMc::setUp() {
    MsgBoxBtn1->hide();
    MsgBoxBtn2->hide();
    // The frame and the dimming let touches through; the back wall beneath them takes them.
    MaskMc->setMouseEnabled(false);
    MsgBoxBwMc->setMouseEnabled(false);
    // The handlers hold a bare pointer to the box, so their connections are kept and are cleared
    // when the box closes.
    connections_ +=
        BtnMsgBox1->over.connect([this](stage::PointerEvent&) { MsgBoxBtn1->show(); });  // inSellectNo
    connections_ +=
        BtnMsgBox1->out.connect([this](stage::PointerEvent&) { MsgBoxBtn1->hide(); });  // outSellectNo
    connections_ +=
        BtnMsgBox2->over.connect([this](stage::PointerEvent&) { MsgBoxBtn2->show(); });  // inSellectYes
    connections_ +=
        BtnMsgBox2->out.connect([this](stage::PointerEvent&) { MsgBoxBtn2->hide(); });  // outSellectYes
    connections_ += BtnMsgBox1->released.connect([this](stage::PointerEvent&) { doSellectNo(); });
    connections_ += BtnMsgBox2->released.connect([this](stage::PointerEvent&) { doSellectYes(); });
}

// This and the next three methods do what setUp's handlers do on over and out, so a change to the
// highlighting has to be made in both places.
void MsgBoxMc::inSellectNo() {
    MsgBoxBtn1->show();
}
void MsgBoxMc::outSellectNo() {
    MsgBoxBtn1->hide();
}
void MsgBoxMc::inSellectYes() {
    MsgBoxBtn2->show();
}
void MsgBoxMc::outSellectYes() {
    MsgBoxBtn2->hide();
}

// Closes the box without running onAccept_.
void MsgBoxMc::doSellectNo() {
    connections_.clear();
    removeFromParent();
}

void MsgBoxMc::doSellectYes() {
    // Leaving the parent, or something the callback does, may release the last other owner of the
    // box; this reference keeps the members valid until the method returns.
    auto keep = shared_from_this();
    // The callback runs while the box is still on its parent. An empty one is allowed, and
    // accepting then just closes the box.
    if (onAccept_) onAccept_();
    connections_.clear();
    removeFromParent();
}

// --- Language box -----------------------------------------------------------------------------------

namespace {

// A button's text, the regional forms its Han characters are drawn in, and the y of its middle.
struct LangRow {
    const char* label;
    stage::HanShapes shapes;
    double centreY;
};

// The index ties a row to its button and to its handler in setUp, so the order must stay that of
// the language codes: index 2 is LangCheBtn03, langHCH and code 3. The rows stand 80 units apart.
// The English text has no Han characters, so its shapes entry changes nothing.
const std::array<LangRow, 4> kLangRows{{
    {"表示言語を日本語に設定する", stage::HanShapes::Japanese, -75},
    {"I set to English language", stage::HanShapes::Japanese, 5},
    {"對繁體中文設定表示語言", stage::HanShapes::TraditionalChinese, 85},
    {"设定表示语言为中文", stage::HanShapes::SimplifiedChinese, 165},
}};

constexpr double kLangButtonWidth = 360;
constexpr double kLangButtonHeight = 44;  // the wells of the drawn box
const QColor kLangHighlight(0xF2, 0xA3, 0x3A, 0x40);

}  // namespace

MsgBoxMc_Lang::MsgBoxMc_Lang(std::function<void(unsigned)> onChoose) : onChoose_(std::move(onChoose)) {
    name = "MsgBoxMc_Lang";
    // One shape both dims the screen and takes the touches here, where the message box uses two.
    backWall = stage::Shape::rect(kWholeScreen, kDim);
    backWall->name = "DalogBackWall";
    addChild(backWall);
    MaskMc = picture(":/art/msgbox/lang_frame.svg", "MaskMc");
    addChild(MaskMc);
    for (std::size_t i = 0; i < LangCheBtn.size(); ++i) {
        auto& b = LangCheBtn[i];
        // Centred on the button's own origin, so centreY alone places the button: the first one
        // covers y -97 to -53.
        const QRectF box(-kLangButtonWidth / 2, -kLangButtonHeight / 2, kLangButtonWidth, kLangButtonHeight);
        b.button = std::make_shared<stage::Clip>();
        // The number is padded to two digits, so index 0 gives LangCheBtn01.
        b.button->name = QStringLiteral("LangCheBtn%1").arg(i + 1, 2, 10, QLatin1Char('0')).toStdString();
        b.button->setPos(0, kLangRows[i].centreY);
        b.highlight = stage::Shape::rect(box, kLangHighlight, art::kRadius);
        // The margins leave 336 by 36 of the 360 by 44 well for the text.
        b.LangCheTxt = field(box.adjusted(12, 4, -12, -4),
                             art::format(art::kBodySize + 2, art::kText, stage::Align::Center));
        b.LangCheTxt->name = "LangCheTxt";
        b.LangCheTxt->setHanShapes(kLangRows[i].shapes);
        b.LangCheTxt->setMouseEnabled(false);
        // A transparent pad gives the whole well to the button.
        b.button->addChild(stage::Shape::rect(box, Qt::transparent));
        b.button->addChild(b.highlight);
        b.button->addChild(b.LangCheTxt);
        addChild(b.button);
    }
}

MsgBoxMc_Lang::~MsgBoxMc_Lang() = default;

void MsgBoxMc_Lang::setUp() {
    MaskMc->setMouseEnabled(false);
    for (std::size_t i = 0; i < LangCheBtn.size(); ++i) {
        auto& b = LangCheBtn[i];
        b.highlight->hide();
        // In the order of kLangRows, since one index selects both the label and the handler.
        static constexpr std::array<void (MsgBoxMc_Lang::*)(), 4> kHandlers{
            &MsgBoxMc_Lang::langJPN, &MsgBoxMc_Lang::langENG, &MsgBoxMc_Lang::langHCH,
            &MsgBoxMc_Lang::langSCH};
        connections_ += b.button->released.connect(
            [this, handler = kHandlers[i]](stage::PointerEvent&) { (this->*handler)(); });
        // The bare pointer is valid while the box exists, because LangCheBtn shares ownership of
        // the highlight.
        connections_ += b.button->over.connect([h = b.highlight.get()](stage::PointerEvent&) { h->show(); });
        connections_ += b.button->out.connect([h = b.highlight.get()](stage::PointerEvent&) { h->hide(); });
    }
}

// Until this has run, the four buttons have no text.
void MsgBoxMc_Lang::writeLabels() {
    for (std::size_t i = 0; i < LangCheBtn.size(); ++i) {
        LangCheBtn[i].LangCheTxt->setHtmlText(QString::fromUtf8(kLangRows[i].label));
    }
}

// The connections go first, so that no further release can choose again while the callback runs.
void MsgBoxMc_Lang::choose(unsigned code) {
    auto keep = shared_from_this();
    connections_.clear();
    if (onChoose_) onChoose_(code);
    removeFromParent();
}

}  // namespace app
