#include "info/InfoPage.h"

#include "app/AppRoot.h"
#include "app/MainButton.h"
#include "art/Palette.h"
#include "art/Type.h"
#include "guide/GuideBtnGroupe.h"
#include "guide/GuideHubMc.h"
#include "stage/Shape.h"
#include "stage/SvgPicture.h"

namespace info {

InfoPage::InfoPage(app::AppRoot& root, const char* className) : root_(root) {
    name = className;
}

InfoPage::~InfoPage() = default;

void InfoPage::bindReturn(GlowOn on, std::function<void()> close) {
    auto& back = *root_.listCloseMc;
    auto& lit = on == GlowOn::Over ? back.over : back.rollOver;
    returnBindings_ += lit.connect([this](stage::PointerEvent&) { root_.listCloseMc->glow().show(); });
    returnBindings_ +=
        back.rollOut.connect([this](stage::PointerEvent&) { root_.listCloseMc->glow().hide(); });
    returnBindings_ += back.released.connect([close = std::move(close)](stage::PointerEvent&) { close(); });
}

void InfoPage::releaseReturn() {
    root_.listUse = false;
    root_.listCloseMc->hide();
    root_.listCloseMc->glow().hide();
    returnBindings_.clear();
}

void InfoPage::showHub() {
    root_.GuideHub->MaskMc->show();
    root_.GuideHub->GuideBtnGroup->show();
}

unsigned InfoPage::languageCode() const {
    return app::codeOf(root_.Language());
}

std::shared_ptr<stage::Shape> pageGround() {
    // Wider and taller than the screen, so that no window shape shows the hub at its edges.
    auto ground = stage::Shape::rect(QRectF(-330, -410, 660, 820), art::kPage);
    ground->name = "pageGround";
    return ground;
}

std::shared_ptr<stage::TextField> pageText(const char* name, QRectF box, double size, const QColor& colour,
                                           stage::Align align, bool bold, bool multiline) {
    auto f = stage::make<stage::TextField>(name);
    f->setDefaultTextFormat(art::format(size, colour, align, bold));
    f->setMultiline(multiline);
    f->setWordWrap(multiline);
    f->setShrinkToFit(true);
    f->setFieldSize(box.width(), box.height());
    f->setPos(box.topLeft());
    return f;
}

}  // namespace info
