/*
 * Builds the page in two stages: the constructor stacks the fixed pieces, setUp adds the content
 * clip and listens to the Return button, and offGuide undoes that and shows the hub's controls
 * again.
 */
#include "dialogs/DialogTestMc.h"

#include "app/AppRoot.h"
#include "app/MainButton.h"
#include "dialogs/ListParts.h"
#include "guide/GuideBtnGroupe.h"
#include "guide/GuideHubMc.h"
#include "guide/ListChrome.h"
#include "stage/Shape.h"
#include "stage/TextField.h"

namespace dialogs {

DialogTestMc::DialogTestMc(app::AppRoot& root) : root_(root) {
    name = "DialogTestMc";
    addChild(makePageGround());
    MaskMc = makeBackdrop();
    addChild(MaskMc);
    CloseBtn = std::make_shared<guide::TitleBar>(guide::TitleBarKind::CloseMc);
    CloseBtn->name = "CloseBtn";
    CloseBtn->setPos(0, -302);
    addChild(CloseBtn);
    GuideTameTb = stage::make<stage::TextField>("GuideTameTb");
    GuideTameTb->setPos(-209, -306);
    addChild(GuideTameTb);
}

DialogTestMc::~DialogTestMc() = default;

void DialogTestMc::setUp() {
    McName = stage::make<stage::Clip>("McName");
    McName->setPos(-240, -222);
    addChild(McName);
    X03 = 0;
    Y03 = 10;
    // The title bar changes places with the content, then with the title field, which ends on top.
    swapChildren(*CloseBtn, *McName);
    // From back to front, the first swap leaves McName, GuideTameTb, CloseBtn; this one makes it
    // McName, CloseBtn, GuideTameTb.
    swapChildren(*CloseBtn, *GuideTameTb);
    release_ = root_.listCloseMc->released.connect([this](stage::PointerEvent&) { offGuide(); });
}

void DialogTestMc::offGuide() {
    root_.listUse = false;
    root_.listCloseMc->hide();
    root_.GuideHub->MaskMc->show();
    root_.GuideHub->GuideBtnGroup->show();
    // The handler holds this, so it has to be unbound at the close; the removal comes last because
    // it may free the page.
    release_.disconnect();
    removeFromParent();
}

}  // namespace dialogs
