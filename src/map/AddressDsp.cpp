/*
 * Builds the one-field address line and gives it a starting text; MainContMc::GetTownName later
 * writes straight into AddressTb.
 */
#include "map/AddressDsp.h"

#include "art/Type.h"
#include "stage/TextField.h"

namespace map {

namespace {
// Left 12 plus width 456 ends at 468, leaving equal margins of 12 in a 480-wide view.
const QRectF kLineBox(12, 6, 456, 52);
constexpr double kLineSize = 16;
}  // namespace

AddressDsp::AddressDsp() {
    name = "AddressDspMc";
    AddressTb = std::make_shared<stage::TextField>();
    AddressTb->name = "AddressTb";
    AddressTb->setDefaultTextFormat(art::format(kLineSize, art::kOnBar, stage::Align::Center, true));
    AddressTb->setMultiline(true);
    AddressTb->setShrinkToFit(true);
    AddressTb->setVerticalAlign(stage::VerticalAlign::Middle);
    AddressTb->setFieldSize(kLineBox.width(), kLineBox.height());
    AddressTb->setPos(kLineBox.topLeft());
    AddressTb->setMouseEnabled(false);
    addChild(AddressTb);
    setMouseEnabled(false);
}

AddressDsp::~AddressDsp() = default;

void AddressDsp::setUp() {
    initAddressDsp();
}

void AddressDsp::initAddressDsp() {
    // Stands until the first read-out; a point outside every district blanks the line instead of
    // restoring this.
    AddressTb->setHtmlText(QStringLiteral("指定した地点"));
}

}  // namespace map
