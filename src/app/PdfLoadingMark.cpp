/*
 * Attaches one picture in the constructor, then at set-up places it at the clip's own origin and
 * gives it a single turn of 30 degrees.
 */
#include "app/PdfLoadingMark.h"

#include "stage/SvgPicture.h"

namespace app {

namespace {
constexpr double kStepDegrees = 30;
}

PdfLoadingMark::PdfLoadingMark() {
    name = "PdfLoadingMaerk";
    LoadingObject = std::make_shared<stage::SvgPicture>(QStringLiteral(":/art/loading_object.svg"));
    LoadingObject->name = "LoadingObject";
    addChild(LoadingObject);
}

PdfLoadingMark::~PdfLoadingMark() = default;

void PdfLoadingMark::setUp() {
    LoadingObject->setPos(0, 0);
    LoadingObject->setRotation(kStepDegrees);
}

}  // namespace app
