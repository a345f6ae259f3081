#pragma once
// The stage: the root of the display tree and the one loop that runs everything on it, one thing at a
// time: pointer and gesture input, frames at a settable rate, tweens, one-shot timers and the set-ups
// of new clips. It knows nothing of widgets: a platform view feeds it input in stage units, calls
// frame() and runDueTimers() when it asks, and paints it.

#include <QRect>
#include <QRectF>
#include <QTransform>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "stage/Clip.h"
#include "stage/Clock.h"
#include "stage/HanShapes.h"
#include "stage/PointerRouter.h"
#include "stage/Signal.h"
#include "stage/Timer.h"
#include "stage/Tween.h"

namespace stage {

class Stage {
public:
    static constexpr double kWidth = 480;
    static constexpr double kHeight = 800;

    explicit Stage(const Clock& clock);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    Clip& root() { return *root_; }
    const ClipPtr& rootPtr() const { return root_; }
    double now() const { return clock_.now(); }

    // --- Frames ---------------------------------------------------------------------------------
    // Frames per second; 0 stops every frame, and with them the glides, fades and tweens.
    void setFrameRate(double fps);
    double frameRate() const { return frameRate_; }
    // Runs at each frame, after the pending pointer move and before the tweens step.
    Signal<> enterFrame;
    // One frame: delivers the merged pointer move, runs pending set-ups, emits enterFrame, steps tweens.
    void frame();
    // Whether anything wants the next frame: a tick handler, a running tween or a pending move.
    bool wantsFrames() const;

    // --- Lifecycle ------------------------------------------------------------------------------
    // The app has come to the foreground or gone to the background (hidden, minimised, suspended).
    Signal<> activated;
    Signal<> deactivated;
    void setActive(bool active);
    bool active() const { return active_; }

    // --- Timers and tweens ----------------------------------------------------------------------
    [[nodiscard]] TimerHandle singleShot(double seconds, std::function<void()> fire);
    // Seconds of the stage clock at which the next timer fires, or a negative value if none is due.
    double nextTimerDue() const;
    void runDueTimers();
    // Starts a tween, which the stage steps until it ends; the handle may be dropped.
    TweenPtr tween(const ClipPtr& target, Tween::Setter setter, double from, double to, double seconds,
                   Ease easing);
    std::size_t runningTweens() const { return tweens_.size(); }

    // --- Set-ups --------------------------------------------------------------------------------
    // Runs the set-ups of clips that have joined the stage since the last call, in the order they
    // joined, including those of clips that these set-ups add.
    void runPendingSetUps();

    // --- Text ----------------------------------------------------------------------------------
    // The shapes that text fields without a language of their own take when they are next drawn.
    void setDefaultHanShapes(HanShapes s) { hanShapes_ = s; }
    HanShapes defaultHanShapes() const { return hanShapes_; }

    // While a zoom gesture lasts, cached drawings are shown scaled rather than drawn again at every step;
    // when it ends the whole stage is drawn sharp.
    void setHoldCaches(bool hold);
    bool holdCaches() const { return holdCaches_; }

    // --- Input ----------------------------------------------------------------------------------
    PointerRouter& pointer() { return *router_; }

    // --- Painting -------------------------------------------------------------------------------
    // A drawing copied onto whole device pixels may stand this many pixels past its paint bounds (moved
    // by up to half a pixel, its size rounded up to whole pixels). A repaint covers that much more on each
    // side, and paint() draws every clip whose paint bounds come that close to the exposed area.
    static constexpr int kRoundingPixels = 1;
    // The device pixels that a repaint of `stageRect` covers, `toDevice` mapping stage units to pixels.
    static QRect repaintPixels(const QRectF& stageRect, const QTransform& toDevice);

    // Draws what lies in `exposed` (stage units), `painter` mapping stage units to the device.
    void paint(QPainter& painter, const QRectF& exposed);
    // The platform view's hook for a repaint of a stage rectangle: the paint bounds of what changed.
    void setRepaintHandler(std::function<void(const QRectF&)> handler) { repaint_ = std::move(handler); }
    void requestRepaint(const QRectF& stageRect);
    // The platform view's hook for changes in what the stage wants of it (frames, timers).
    void setScheduleHandler(std::function<void()> handler) { schedule_ = std::move(handler); }
    void scheduleChanged();

private:
    friend class Clip;
    void queueSetUp(Clip& clip);

    const Clock& clock_;
    ClipPtr root_;
    std::unique_ptr<PointerRouter> router_;
    double frameRate_ = 30;
    double lastFrameTime_ = -1;
    std::deque<std::weak_ptr<Clip>> pendingSetUps_;
    std::vector<TweenPtr> tweens_;
    struct PendingTimer {
        double due;
        std::shared_ptr<bool> live;
        std::function<void()> fire;
    };
    std::vector<PendingTimer> timers_;
    std::function<void(const QRectF&)> repaint_;
    std::function<void()> schedule_;
    bool inFrame_ = false;
    bool active_ = true;
    bool holdCaches_ = false;
    HanShapes hanShapes_ = HanShapes::Japanese;
};

}  // namespace stage
