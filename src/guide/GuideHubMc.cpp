#include "guide/GuideHubMc.h"

#include "art/Palette.h"
#include "stage/Shape.h"

namespace guide {

namespace {
// The hub's backdrop covers the screen below the top bar, from the hub's origin at the stage centre.
const QRectF kBackdrop(-320, -336, 640, 832);
}  // namespace

GuideHubMc::GuideHubMc() {
    name = "GuideHub";
    MaskMc = std::make_shared<stage::Clip>();
    MaskMc->name = "MaskMc";
    MaskMc->addChild(stage::Shape::rect(kBackdrop, art::kPage));
    GuideBtnGroup = std::make_shared<stage::Clip>();
    GuideBtnGroup->name = "GuideBtnGroup";
    addChild(MaskMc);
    addChild(GuideBtnGroup);
}

GuideHubMc::~GuideHubMc() = default;

}  // namespace guide
