/*
 * Builds two fixed rows, each an icon with one line of Japanese text beside it. The constructor
 * creates, names and attaches the four children; setUp then places them and writes the text. The
 * display language is not consulted, so the lines read the same in every language.
 */
#include "app/DescriptionMc.h"

#include "art/IconBadge.h"
#include "art/Palette.h"
#include "art/Type.h"
#include "stage/TextField.h"

namespace app {

namespace {
constexpr double kIconDiameter = 24;
constexpr double kTextLeft = 18;
constexpr double kTextWidth = 316;
constexpr double kTextHeight = 22;
// The faces of the entry cards' map and dial buttons, which these hints explain.
const QColor& kMapMarkColour = art::kLantern;
const QColor& kPhoneColour = art::kPlay;

// Both lines use one box of 316 by 22, with shrink-to-fit on for a text too long for it.
std::shared_ptr<stage::TextField> hintField() {
    auto f = std::make_shared<stage::TextField>();
    f->setDefaultTextFormat(art::format(art::kHintSize, art::kOnBar));
    f->setFieldSize(kTextWidth, kTextHeight);
    f->setShrinkToFit(true);
    f->setMouseEnabled(false);
    return f;
}
}  // namespace

DescriptionMc::DescriptionMc() {
    name = "Description2_Mc";
    ShopMarkBtn =
        std::make_shared<art::IconBadge>(QStringLiteral("place"), kIconDiameter, kMapMarkColour, art::kOnBar);
    ShopMarkBtn->name = "ShopMarkBtn";
    TellPushBtn =
        std::make_shared<art::IconBadge>(QStringLiteral("call"), kIconDiameter, kPhoneColour, art::kOnBar);
    TellPushBtn->name = "TellPushBtn";
    Description1 = hintField();
    Description1->name = "Description1";
    Description2 = hintField();
    Description2->name = "Description2";
    addChild(ShopMarkBtn);
    addChild(TellPushBtn);
    addChild(Description1);
    addChild(Description2);
    setMouseEnabled(false);
}

DescriptionMc::~DescriptionMc() = default;

void DescriptionMc::setUp() {
    ShopMarkBtn->setPos(0, 16);
    TellPushBtn->setPos(0, 46);
    // A field is placed by its top edge, so half its height is taken off to centre it on the
    // icon's y: 16 - 11 = 5, and the box spans 5 to 27.
    Description1->setPos(kTextLeft, 16 - kTextHeight / 2);
    Description2->setPos(kTextLeft, 46 - kTextHeight / 2);
    Description1->setHtmlText(QStringLiteral("を押すと地図にマークが表示されます"));
    Description2->setHtmlText(QStringLiteral("を押すと電話をかけられます"));
}

}  // namespace app
