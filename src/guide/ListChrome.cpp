/*
 * Builds the two strips that top a list screen: the header with its show-all prompt and the
 * coloured title bar. The constructors make every part, so a screen can measure and bind them at
 * once; the set-ups then place or size the parts, and the header writes its prompt in the language
 * of that moment. Titles are left for the screen to write, and GuideHubMc::AllMarkDsp writes its
 * message over the prompt in the same field.
 */
#include "guide/ListChrome.h"

#include "art/IconBadge.h"
#include "art/Type.h"
#include "guide/HubButtons.h"
#include "stage/Shape.h"
#include "stage/TextField.h"

namespace guide {

namespace {

const app::LangText kPrompt{"全施設を地図上に表示します", "I can map the entire facility",
                            "我可以映射整個設施", "顯示我在地圖上的所有設施", std::nullopt};
// The header's base, drawn about its centre, spans x 1 to 479 and y 0 to 90 once placed.
const QRectF kBase(-239, -45, 478, 90);
constexpr QPointF kBaseAt(240, 45);
// Runs from y 22 to 68, so its middle falls on 45, the centre of the base.
const QRectF kPromptBox(78, 22, 380, 46);

// A bar across the screen's width, in its section's colour, with the title's field on the left from
// (-209, -4); the bar is drawn around that field.
const QRectF kBar(-240, -18, 480, 60);
constexpr double kTitleHeight = 32;
// The field covers y -4 to 28 and the bar -18 to 42, so both centre on y 12.
constexpr QPointF kTitleAt(-209, -4);
constexpr double kTitleWidth = 420;

// Each bar takes the colour of the hub section whose screens carry it.
QColor barColour(TitleBarKind k) {
    switch (k) {
        case TitleBarKind::closeBtn1:
            return sectionColour(HubSection::Events);
        case TitleBarKind::closeBtn2:
            return sectionColour(HubSection::Eat);
        case TitleBarKind::closeBtn3:
            return sectionColour(HubSection::Stay);
        case TitleBarKind::closeBtn4:
            return sectionColour(HubSection::Play);
        case TitleBarKind::closeBtn6:
        case TitleBarKind::closeBtn7:
            return sectionColour(HubSection::Living);
        // Leaves the switch and takes the enquiries colour.
        case TitleBarKind::CloseMc:
            break;
    }
    return sectionColour(HubSection::Enquiries);
}

const char* barName(TitleBarKind k) {
    // Indexed by the enum's value, so the order must follow TitleBarKind. There is no closeBtn5:
    // closeBtn6 has the value 4.
    static const char* const names[] = {"closeBtn1", "closeBtn2", "closeBtn3", "closeBtn4",
                                        "closeBtn6", "closeBtn7", "CloseMc"};
    return names[static_cast<int>(k)];
}

}  // namespace

listHeader::listHeader(std::function<app::Lang()> language) : language_(std::move(language)) {
    name = "listTop";
    // Drawn in place, so that its height can be read before its set-up.
    listHeaderBase = stage::Shape::rect(kBase, art::kCard, art::kRadius, QPen(art::kHairline, 1));
    listHeaderBase->name = "listHeaderBase";
    listHeaderBase->setPos(kBaseAt);
    ShopMarkBtn = std::make_shared<art::IconBadge>(QStringLiteral("place"), 40, art::kEat, art::kOnBar);
    ShopMarkBtn->name = "ShopMarkBtn";
    ShopMarkBtn->setPos(40, 45);
    listTopTB = std::make_shared<stage::TextField>();
    listTopTB->name = "listTopTB";
    listTopTB->setDefaultTextFormat(art::format(art::kBodySize + 1, art::kText, stage::Align::Left, true));
    listTopTB->setMultiline(true);
    listTopTB->setWordWrap(true);
    listTopTB->setShrinkToFit(true);
    listTopTB->setVerticalAlign(stage::VerticalAlign::Middle);
    listTopTB->setFieldSize(kPromptBox.width(), kPromptBox.height());
    listTopTB->setPos(kPromptBox.topLeft());
    addChild(listHeaderBase);
    addChild(ShopMarkBtn);
    addChild(listTopTB);
}

QString listHeader::prompt(app::Lang lang) {
    return kPrompt.pick(lang);
}

void listHeader::setUp() {
    listHeaderBase->setPos(kBaseAt);
    listHeaderBase->setWidth(kBase.width());
    listHeaderBase->setHeight(kBase.height());
    // The text takes no mouse input, so it doesn't come between a press and the header.
    listTopTB->setMouseEnabled(false);
    // An empty language function isn't called, as that would throw; Lang::None stands in for it.
    listTopTB->setHtmlText(prompt(language_ ? language_() : app::Lang::None));
}

TitleBar::TitleBar(TitleBarKind kind) : kind_(kind) {
    name = barName(kind);
    addChild(stage::Shape::rect(kBar, barColour(kind)));
    GuideTameTb = makeTitle();
    addChild(GuideTameTb);
}

std::shared_ptr<stage::TextField> TitleBar::makeTitle() {
    auto title = std::make_shared<stage::TextField>();
    title->name = "GuideTameTb";
    title->setDefaultTextFormat(art::format(art::kTitleSize, art::kOnBar, stage::Align::Left, true));
    title->setShrinkToFit(true);
    title->setVerticalAlign(stage::VerticalAlign::Middle);
    title->setFieldSize(kTitleWidth, kTitleHeight);
    return title;
}

// For a bar at (0, -302) the field lands at (-209, -306). It has no parent yet; the caller adds
// it, above the bar.
std::shared_ptr<stage::TextField> TitleBar::titleBeside(QPointF barAt) {
    auto title = makeTitle();
    title->setPos(barAt + kTitleAt);
    title->setMouseEnabled(false);
    return title;
}

void TitleBar::setUp() {
    GuideTameTb->setPos(kTitleAt);
}

}  // namespace guide
