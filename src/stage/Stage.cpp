#include "stage/Stage.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace stage {

namespace {
// After a pause (the app in the background, a busy machine) tweens go on from where they stood
// instead of jumping ahead.
constexpr double kMaxFrameStep = 0.25;
}  // namespace

Stage::Stage(const Clock& clock)
    : clock_(clock), root_(std::make_shared<Clip>()), router_(std::make_unique<PointerRouter>(*this)) {
    root_->name = "stage";
    root_->stage_ = this;
    root_->onStage_ = true;
    root_->setUpDone_ = true;
    root_->setMouseEnabled(false);
}

Stage::~Stage() {
    router_.reset();
    root_->detach();
    root_->stage_ = nullptr;
}

void Stage::setFrameRate(double fps) {
    frameRate_ = std::max(0.0, fps);
    lastFrameTime_ = -1;
    scheduleChanged();
}

bool Stage::wantsFrames() const {
    if (frameRate_ <= 0) return false;
    return enterFrame.hasHandlers() || !tweens_.empty() || router_->hasPendingMove() ||
           !pendingSetUps_.empty();
}

void Stage::frame() {
    if (frameRate_ <= 0 || inFrame_) return;
    inFrame_ = true;
    const double t = clock_.now();
    const double dt =
        lastFrameTime_ < 0 ? 1.0 / frameRate_ : std::clamp(t - lastFrameTime_, 0.0, kMaxFrameStep);
    lastFrameTime_ = t;
    runPendingSetUps();
    router_->flushMove();
    // The tick's handlers run before the tweens step, so that a tween writes last: a content let go past
    // its end is clamped to its rest by its glide and then set on the spring-back's curve in the same
    // frame, and eases back from where it was let go instead of flashing the rest first.
    enterFrame.emit();
    runPendingSetUps();
    const auto running = tweens_;
    for (const auto& tw : running) tw->step(dt);
    std::erase_if(tweens_, [](const TweenPtr& tw) { return !tw->running(); });
    runPendingSetUps();
    inFrame_ = false;
    scheduleChanged();
}

void Stage::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    runPendingSetUps();
    if (active) {
        activated.emit();
    } else {
        deactivated.emit();
    }
    scheduleChanged();
}

void Stage::setHoldCaches(bool hold) {
    if (hold == holdCaches_) return;
    holdCaches_ = hold;
    if (!hold) requestRepaint(QRectF(-1e6, -1e6, 2e6, 2e6));
}

TimerHandle Stage::singleShot(double seconds, std::function<void()> fire) {
    auto live = std::make_shared<bool>(true);
    timers_.push_back({clock_.now() + seconds, live, std::move(fire)});
    scheduleChanged();
    return TimerHandle(live);
}

double Stage::nextTimerDue() const {
    double due = -1;
    for (const auto& t : timers_) {
        if (*t.live && (due < 0 || t.due < due)) due = t.due;
    }
    return due;
}

void Stage::runDueTimers() {
    std::erase_if(timers_, [](const PendingTimer& t) { return !*t.live; });
    const double t = clock_.now();
    std::vector<PendingTimer> due;
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->due <= t) {
            due.push_back(std::move(*it));
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(),
                     [](const PendingTimer& a, const PendingTimer& b) { return a.due < b.due; });
    for (auto& timer : due) {
        if (!*timer.live) continue;
        *timer.live = false;
        runPendingSetUps();
        timer.fire();
    }
    runPendingSetUps();
    scheduleChanged();
}

TweenPtr Stage::tween(const ClipPtr& target, Tween::Setter setter, double from, double to, double seconds,
                      Ease easing) {
    auto tw = std::make_shared<Tween>(target, std::move(setter), from, to, seconds, easing);
    if (tweens_.empty()) lastFrameTime_ = -1;
    tweens_.push_back(tw);
    scheduleChanged();
    return tw;
}

void Stage::queueSetUp(Clip& clip) {
    pendingSetUps_.push_back(clip.weak_from_this());
    if (pendingSetUps_.size() == 1) scheduleChanged();
}

void Stage::runPendingSetUps() {
    // Set-ups may add clips whose own set-ups join the end of the queue, and may run the queue
    // themselves; each entry is taken off before its set-up runs.
    while (!pendingSetUps_.empty()) {
        auto clip = pendingSetUps_.front().lock();
        pendingSetUps_.pop_front();
        if (clip && clip->onStage_ && !clip->setUpDone_) clip->runSetUp();
    }
}

QRect Stage::repaintPixels(const QRectF& stageRect, const QTransform& toDevice) {
    const int m = kRoundingPixels;
    return toDevice.mapRect(stageRect).toAlignedRect().adjusted(-m, -m, m, m);
}

void Stage::paint(QPainter& painter, const QRectF& exposed) {
    const double scale = std::sqrt(std::abs(painter.deviceTransform().determinant()));
    const double m = scale > 0 ? kRoundingPixels / scale : 0;
    // The margin catches the rounding pixel of a drawing beside the area; it reaches no further than the
    // stage, so that a clip covering the whole stage (the splash, the hub, a page) still spares the ones
    // beneath it a full repaint.
    const QRectF stageRect(0, 0, kWidth, kHeight);
    root_->paint(painter, exposed.adjusted(-m, -m, m, m).intersected(stageRect).united(exposed));
}

void Stage::requestRepaint(const QRectF& stageRect) {
    if (repaint_) repaint_(stageRect);
}

void Stage::scheduleChanged() {
    if (!wantsFrames()) lastFrameTime_ = -1;
    if (schedule_) schedule_();
}

}  // namespace stage
