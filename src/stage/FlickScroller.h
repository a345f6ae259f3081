#pragma once
// Drag and fling of a content clip: the content follows the finger, coasts on after the finger lets go,
// slower at each frame, and eases back when it is let go past a limit. One class serves the map, the
// hub, the lists and the residents' pages; each sets its axes, limits, rests, friction, loop form,
// rounding and an optional scrollbar in a Settings struct.
//
// A drag ends on release, or when the pointer has left the content as a whole (judged after the content
// has followed that move), so passing from one child of the content to another keeps it going. A press
// stops this scroller's glide and any spring-back still running. A release past a limit starts a glide
// and a spring-back side by side: the stage steps tweens after the tick, so the spring writes last and
// the content eases back from where it was let go; when the spring ends, so does the glide.

#include <QPointF>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "stage/Clip.h"
#include "stage/Signal.h"
#include "stage/Tween.h"

namespace stage {

class Stage;

class FlickScroller {
public:
    // Hub form: each tick divides, steps, then tests the stop; a limit met sets the rest and the glide goes
    // on. Dialog form: each tick tests the stop first, else divides and steps; a limit met sets the rest
    // and ends the glide.
    enum class Form { Hub, Dialog };
    // How a coasting y step is rounded: up to a whole unit, or down to four decimals.
    enum class Rounding { Ceil, FourDecimals };
    // How the glide applies limits: the map tests top, bottom, left, right as one chain and applies at
    // most one per tick; the others test each axis on its own.
    enum class LimitChain { OnePerTick, PerAxis };

    struct Axis {
        bool enabled = false;
        int low = 0;       // AreaDown / AreaRight: the content is past it at or below this value
        int high = 0;      // AreaUp / AreaLeft: the content is past it at or above this value
        int lowRest = 0;   // AreaDownOffSet / AreaRightOffSet
        int highRest = 0;  // AreaUpOffSet / AreaLeftOffSet
    };

    struct Settings {
        Axis x;
        Axis y;
        double rub = 1.33355;  // friction divisor
        Form form = Form::Hub;
        Rounding rounding = Rounding::Ceil;
        LimitChain limitChain = LimitChain::PerAxis;
        // What the end of a spring-back unbinds in the hub form: everything (the map), or only the move
        // and release handlers (the hub).
        bool tweenEndUnbindsAll = false;
        // Whether the end of a glide and a limit's clamp unbind the roll-out too in the hub form, as the
        // residents' pages want; the hub keeps it until the next press.
        bool eraseUnbindsAll = false;
        double springSeconds = 1.0;
        // Where a release past the top eases to, when that is not the top rest: some pages ease to the
        // limit itself and clamp a glide to the rest.
        std::optional<int> topSpringTo;
        // Called at each press, before the drag starts; the hub recomputes its bottom limit here.
        std::function<void(FlickScroller&)> onPress;
        // An optional scrollbar: shown at the press, placed from the content's position, hidden when the
        // glide stops or a spring-back ends.
        std::function<void()> showScrollbar;
        std::function<void()> updateScrollbar;
        std::function<void()> hideScrollbar;
    };

    FlickScroller(Stage& stage, std::shared_ptr<Clip> content, Settings settings);
    ~FlickScroller();
    FlickScroller(const FlickScroller&) = delete;
    FlickScroller& operator=(const FlickScroller&) = delete;

    Clip& McName() const { return *content_; }
    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }

    bool dragging() const { return sw; }
    bool gliding() const { return tick_.connected(); }
    bool springingBack() const;
    QPointF speed() const { return {v_x, v_y}; }

    // Handlers, public so that a screen can drive the scroller from its own events too.
    void onMoveStart(QPointF pointer);
    void onMove(QPointF pointer);
    void onMoveEnd();
    void throwMc();
    void onErase();

private:
    void onTweenFinish();
    void onTweenBack(bool horizontal, double rest);
    void bindDragEnds();
    double stepY(double v) const;

    Stage& stage_;
    std::shared_ptr<Clip> content_;
    Settings settings_;
    bool sw = false;
    int clickX = 0, clickY = 0;
    int mouseX_bef = 0, mouseY_bef = 0;
    double v_x = 0, v_y = 0;
    Connection press_;
    Connection move_;
    Connection release_;
    Connection rollOut_;
    Connection tick_;
    // Running spring-backs; a second end of a drag starts another beside the first.
    struct Spring {
        TweenPtr tween;
        Connection end;
    };
    std::vector<Spring> springs_;
};

}  // namespace stage
