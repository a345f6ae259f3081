/*
 * Carries the wiring and the building blocks that the residents' pages have in common. bindReturn
 * collects a page's handlers on the shared Return button in returnBindings_, and releaseReturn
 * hides the button and drops just those handlers. showHub is a separate step, so a page that
 * closes back to the hub needs both calls. The free functions make the scroller settings, the
 * ground and the text fields.
 */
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

// Handlers are added to those already held, so a second call without releaseReturn between them
// would leave both sets bound. The button itself is not shown here.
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

void InfoPage::coverAboveTitleBar() {
    // The title bar's drawn band begins 320 above the page's centre, below the screen's top bar.
    constexpr double kTitleBarTop = -320;
    // Adding 410 turns the band's top into a height: -320 + 410 = 90, so the strip runs from -410
    // down to -320. It gets no explicit depth, so its place over the content depends on when it is
    // added.
    auto strip = stage::Shape::rect(QRectF(-330, -410, 660, kTitleBarTop + 410), art::kPage);
    strip->name = "titleGap";
    addChild(strip);
}

unsigned InfoPage::languageCode() const {
    return app::codeOf(root_.Language());
}

stage::FlickScroller::Settings hubFormColumn(int top, int topRest, double rub,
                                             std::function<int()> bottomLimit) {
    stage::FlickScroller::Settings s;
    // Measured before bottomLimit is moved into onPress below; after the move it could no longer
    // be called reliably.
    const int bottom = bottomLimit();
    s.y = {true, bottom, top, bottom + 1, topRest};
    s.rub = rub;
    s.form = stage::FlickScroller::Form::Hub;
    s.tweenEndUnbindsAll = true;
    s.eraseUnbindsAll = true;
    // The content's height may have changed since set-up, so both lower bounds are renewed
    // together: a limit of -500 gives low -500 and lowRest -499.
    s.onPress = [limit = std::move(bottomLimit)](stage::FlickScroller& f) {
        f.settings().y.low = limit();
        f.settings().y.lowRest = f.settings().y.low + 1;
    };
    return s;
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
    // Wrapping goes with multiline, so a one-line field has to fit a long text by shrinking.
    f->setWordWrap(multiline);
    f->setShrinkToFit(true);
    f->setFieldSize(box.width(), box.height());
    f->setPos(box.topLeft());
    return f;
}

}  // namespace info
