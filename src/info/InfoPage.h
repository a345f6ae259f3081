#pragma once
// What the residents' pages share: they live in the guide hub at its origin (the screen's centre), are
// closed by the pages' Return button, whose glow they light while the finger is over it, and leave the
// hub as it was. Each page binds its own handlers on the shared buttons and unbinds exactly those.

#include <QRectF>
#include <QString>
#include <functional>
#include <memory>

#include "app/Language.h"
#include "stage/Clip.h"
#include "stage/FlickScroller.h"
#include "stage/Signal.h"
#include "stage/TextField.h"

namespace app {
class AppRoot;
}
namespace stage {
class Shape;
}

namespace info {

class InfoPage : public stage::Clip {
public:
    ~InfoPage() override;

protected:
    InfoPage(app::AppRoot& root, const char* className);

    // Which pointer event lights the Return's glow: a pointer-over or a roll-over (the Return's parts
    // take no pointer events, so both come at the same moments).
    enum class GlowOn { Over, RollOver };
    // Binds the Return: its glow to the finger, and its release to `close`.
    void bindReturn(GlowOn on, std::function<void()> close);
    // The Return's part of every close: listUse false, the Return and its glow hidden, this page's
    // handlers on it unbound.
    void releaseReturn();
    // The hub's backdrop and button grid shown again.
    void showHub();
    // The strip between the screen's top bar and the title bar, in the page's ground, over the content:
    // on the pages whose title bar lies above their content, the content would show through that strip.
    void coverAboveTitleBar();
    // The display language as the page read it at its set-up.
    unsigned languageCode() const;

    app::AppRoot& root_;
    stage::Connections returnBindings_;
};

// A page's vertical scroller in the hub's form: a glide's end and a limit unbind the whole drag, and the
// bottom limit is measured again at each press, from `bottomLimit`, with its rest one below it.
stage::FlickScroller::Settings hubFormColumn(int top, int topRest, double rub,
                                             std::function<int()> bottomLimit);

// The page's opaque ground: it hides the hub beneath and takes the touches that miss the content.
std::shared_ptr<stage::Shape> pageGround();

// A text field of the page's type, `size` tall lines in a box of `box`.
std::shared_ptr<stage::TextField> pageText(const char* name, QRectF box, double size, const QColor& colour,
                                           stage::Align align = stage::Align::Left, bool bold = false,
                                           bool multiline = false);

}  // namespace info
