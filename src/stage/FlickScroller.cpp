#include "stage/FlickScroller.h"

#include <cmath>

#include "stage/Stage.h"

namespace stage {

namespace {
constexpr double kStopSpeed = 0.1;

int truncated(double v) {
    return static_cast<int>(std::trunc(v));
}
double cutToFourDecimals(double v) {
    return std::floor(v * 10000.0) / 10000.0;
}
}  // namespace

FlickScroller::FlickScroller(Stage& stage, std::shared_ptr<Clip> content, Settings settings)
    : stage_(stage), content_(std::move(content)), settings_(std::move(settings)) {
    press_ = content_->pressed.connect([this](PointerEvent& e) { onMoveStart(e.stagePos); });
}

FlickScroller::~FlickScroller() = default;

bool FlickScroller::springingBack() const {
    for (const auto& s : springs_) {
        if (s.tween->running()) return true;
    }
    return false;
}

void FlickScroller::onMoveStart(QPointF pointer) {
    tick_.disconnect();
    // A spring-back still running would fight this drag and then cut it off when it ends.
    for (auto& spring : springs_) spring.tween->stop();
    springs_.clear();
    mouseX_bef = truncated(pointer.x());
    mouseY_bef = truncated(pointer.y());
    v_x = v_y = 0;
    if (settings_.onPress) settings_.onPress(*this);
    if (settings_.showScrollbar) settings_.showScrollbar();
    clickX = truncated(pointer.x() - content_->x());
    clickY = truncated(pointer.y() - content_->y());
    sw = true;
    // The finger's moves come from the router itself, before each finds its element, so that the content
    // follows first and only then is it judged whether the finger has left it.
    move_ = stage_.pointer().dragMoved.connect([this](QPointF at) { onMove(at); });
    bindDragEnds();
}

void FlickScroller::bindDragEnds() {
    release_ = content_->released.connect([this](PointerEvent&) { onMoveEnd(); });
    rollOut_ = content_->rollOut.connect([this](PointerEvent&) { onMoveEnd(); });
}

void FlickScroller::onMove(QPointF pointer) {
    if (!sw) return;
    const double nx = settings_.x.enabled ? pointer.x() - clickX : content_->x();
    const double ny = settings_.y.enabled ? pointer.y() - clickY : content_->y();
    content_->setPos(nx, ny);
    if (settings_.x.enabled) v_x = pointer.x() - mouseX_bef;
    if (settings_.y.enabled) v_y = pointer.y() - mouseY_bef;
    mouseX_bef = truncated(pointer.x());
    mouseY_bef = truncated(pointer.y());
    if (settings_.updateScrollbar) settings_.updateScrollbar();
}

void FlickScroller::onMoveEnd() {
    sw = false;
    if (!tick_.connected()) tick_ = stage_.enterFrame.connect([this] { throwMc(); });
    const auto& ax = settings_.x;
    const auto& ay = settings_.y;
    if (ay.enabled && content_->y() >= ay.high)
        onTweenBack(false, settings_.topSpringTo.value_or(ay.highRest));
    if (ay.enabled && content_->y() <= ay.low) onTweenBack(false, ay.lowRest);
    if (ax.enabled && content_->x() >= ax.high) onTweenBack(true, ax.highRest);
    if (ax.enabled && content_->x() <= ax.low) onTweenBack(true, ax.lowRest);
}

void FlickScroller::onTweenBack(bool horizontal, double rest) {
    std::erase_if(springs_, [](const Spring& sp) { return !sp.tween->running(); });
    // The scrollbar shows where the content was let go; it does not follow the spring.
    if (settings_.updateScrollbar) settings_.updateScrollbar();
    const double from = horizontal ? content_->x() : content_->y();
    Spring spring;
    spring.tween = stage_.tween(content_, horizontal ? prop::x() : prop::y(), from, rest,
                                settings_.springSeconds, Ease::StrongOut);
    spring.end = spring.tween->finished.connect([this] { onTweenFinish(); });
    springs_.push_back(std::move(spring));
}

double FlickScroller::stepY(double v) const {
    return settings_.rounding == Rounding::Ceil ? std::ceil(v) : cutToFourDecimals(v);
}

void FlickScroller::throwMc() {
    const auto& ax = settings_.x;
    const auto& ay = settings_.y;
    auto belowStop = [&] {
        const bool slowY = ay.enabled && std::abs(v_y) < kStopSpeed;
        const bool slowX = ax.enabled && std::abs(v_x) < kStopSpeed;
        return slowY || slowX;
    };
    auto stop = [&] {
        v_x = v_y = 0;
        tick_.disconnect();
        onErase();
    };
    auto step = [&] {
        if (ay.enabled) {
            v_y /= settings_.rub;
            content_->setY(content_->y() + stepY(v_y));
        }
        if (ax.enabled) {
            v_x /= settings_.rub;
            content_->setX(content_->x() + v_x);
        }
    };

    if (settings_.form == Form::Dialog) {
        if (belowStop()) {
            stop();
            if (settings_.hideScrollbar) settings_.hideScrollbar();
            return;
        }
        if (settings_.updateScrollbar) settings_.updateScrollbar();
        step();
        bool limited = false;
        auto limitBreak = [&](bool horizontal, const Axis& a) {
            if (!a.enabled) return;
            const double v = horizontal ? content_->x() : content_->y();
            double rest;
            if (v >= a.high) {
                rest = a.highRest;
            } else if (v <= a.low) {
                rest = a.lowRest;
            } else {
                return;
            }
            if (horizontal) {
                content_->setX(rest);
            } else {
                content_->setY(rest);
            }
            limited = true;
        };
        limitBreak(false, ay);
        limitBreak(true, ax);
        if (limited) {
            if (settings_.updateScrollbar) settings_.updateScrollbar();
            onErase();
            tick_.disconnect();
        }
        return;
    }

    // Hub form. A scrollbar, where there is one, is placed before the step, hidden when the glide dies
    // out and placed again after a limit has set the rest.
    if (settings_.updateScrollbar) settings_.updateScrollbar();
    step();
    if (belowStop()) {
        stop();
        if (settings_.hideScrollbar) settings_.hideScrollbar();
    }
    bool limited = false;
    auto limitBreak = [&](bool horizontal, bool past, int rest) {
        if (!past) return false;
        if (horizontal) {
            content_->setX(rest);
        } else {
            content_->setY(rest);
        }
        onErase();
        limited = true;
        return true;
    };
    const bool oneChain = settings_.limitChain == LimitChain::OnePerTick;
    const bool top = limitBreak(false, ay.enabled && content_->y() >= ay.high, ay.highRest);
    const bool bottom =
        !(oneChain && top) && limitBreak(false, ay.enabled && content_->y() <= ay.low, ay.lowRest);
    const bool left = !(oneChain && (top || bottom)) &&
                      limitBreak(true, ax.enabled && content_->x() >= ax.high, ax.highRest);
    if (!(oneChain && (top || bottom || left)))
        limitBreak(true, ax.enabled && content_->x() <= ax.low, ax.lowRest);
    if (limited && settings_.updateScrollbar) settings_.updateScrollbar();
}

void FlickScroller::onErase() {
    move_.disconnect();
    release_.disconnect();
    // In the hub form the roll-out binding stays until a spring-back ends or the next press rebinds it.
    if (settings_.form == Form::Dialog || settings_.eraseUnbindsAll) rollOut_.disconnect();
}

void FlickScroller::onTweenFinish() {
    // The spring-back has brought the content to its rest; a glide that outlived it would step it off
    // again (in the dialog form, or to the clamp's rest where the spring eases to the limit itself).
    if (!springingBack()) {
        tick_.disconnect();
        v_x = v_y = 0;
    }
    if (settings_.hideScrollbar) settings_.hideScrollbar();
    if (settings_.form == Form::Dialog) {
        move_.disconnect();
        release_.disconnect();
        rollOut_.disconnect();
        return;
    }
    if (settings_.tweenEndUnbindsAll) {
        move_.disconnect();
        release_.disconnect();
        rollOut_.disconnect();
    } else {
        onErase();
    }
}

}  // namespace stage
