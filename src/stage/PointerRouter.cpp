/*
 * Records raw pointer input, finds the clip it concerns and emits the matching signals up that
 * clip's parents. A move is only noted when it comes in; flushMove() delivers it, and press,
 * release and cancel flush first so that handlers see events in the order they happened. Picker
 * does the point test, and hoverPath_ remembers the last element and its parents so that the next
 * test can tell what was entered or left. Positions are in stage units throughout.
 */
#include "stage/PointerRouter.h"

#include <QLineF>
#include <algorithm>
#include <cmath>

#include "stage/Clip.h"
#include "stage/Stage.h"

namespace stage {

namespace {

// Selects a signal in signalOf(). Roll-over and roll-out have no value here because they do not
// bubble and are emitted directly.
enum Which { Press, Release, Click, Move, Over, Out };

Signal<PointerEvent&>& signalOf(Clip& c, int which) {
    switch (which) {
        case Press:
            return c.pressed;
        case Release:
            return c.released;
        case Click:
            return c.clicked;
        case Move:
            return c.moved;
        case Over:
            return c.over;
        default:
            return c.out;
    }
}

}  // namespace

// What a point test found in a subtree: the element that takes the touch, or only that something solid
// is there (hit) without an element of its own to take it.
struct PickResult {
    Clip* target = nullptr;
    bool hit = false;
};

class Picker {
public:
    // Searches depth first, last child first, so of overlapping siblings the later one wins. A
    // picture with touches disabled inside a button yields a hit without a target; the search goes
    // on beneath it, and if nothing else is found the button itself takes the touch.
    static PickResult pick(const Clip& c, QPointF p) {
        if (!c.visible_ || c.maskedBy_ || !c.maskAdmits(p)) return {};
        bool solid = false;   // something of this clip's own area is under the point
        bool passed = false;  // only children that take no touches are under the point
        if (c.mouseChildren_) {
            for (auto it = c.children_.rbegin(); it != c.children_.rend(); ++it) {
                const Clip& child = **it;
                const PickResult r = pick(child, p);
                // Returned before the child's own mouseEnabled_ is looked at, so a disabled clip
                // can still hold descendants that take touches.
                if (r.target) return r;
                if (!r.hit) continue;
                if (!child.mouseEnabled_) {
                    // It lets touches through to what lies beneath it.
                    passed = true;
                    continue;
                }
                // A child that is hit but has no taker blocks the siblings beneath it, and the
                // touch falls to this clip.
                solid = true;
                break;
            }
        } else {
            // With mouseChildren_ off, children only add to this clip's area and are never targets
            // themselves.
            for (const auto& child : c.children_) {
                if (child->subtreeContains(p, true, true)) {
                    solid = true;
                    break;
                }
            }
        }
        if (!solid && !passed) solid = c.selfContains(c.globalToLocal(p));
        if (!solid && !passed) return {};
        // A clip without a parent, such as the root, is never a target; it reports only the hit.
        if (c.interactive() && c.mouseEnabled_ && c.parent_) return {const_cast<Clip*>(&c), true};
        return {nullptr, true};
    }
};

PointerRouter::PointerRouter(Stage& stage) : stage_(stage) {}

Clip* PointerRouter::targetAt(QPointF stagePos) const {
    return Picker::pick(stage_.root(), stagePos).target;
}

// Innermost first, without the root; a null clip gives an empty path.
PointerRouter::Path PointerRouter::pathOf(Clip* c) {
    Path path;
    for (; c; c = c->parent()) {
        if (!c->parent()) break;  // the stage's root takes no events
        path.push_back(c->shared_from_this());
    }
    return path;
}

void PointerRouter::dispatchBubbling(Clip* target, int which, QPointF stagePos, PointerKind kind,
                                     Clip* related) {
    if (!target) return;
    // The route is fixed before the first handler runs, so a handler that takes a clip out of the
    // tree does not cut the climb short.
    const Path path = pathOf(target);  // holds every clip on the way until the event is done
    PointerEvent ev;
    ev.stagePos = stagePos;
    ev.target = target;
    ev.relatedObject = related;
    ev.kind = kind;
    ev.buttonDown = down_;
    for (const auto& clip : path) {
        ev.currentTarget = clip.get();
        signalOf(*clip, which).emit(ev);
        if (ev.stopped) break;
    }
}

namespace {
std::vector<std::weak_ptr<Clip>> weakly(const std::vector<ClipPtr>& path) {
    return {path.begin(), path.end()};
}
// Clips that have died are dropped, so the first entry may be a parent of the element that was
// really under the pointer.
std::vector<ClipPtr> strongly(const std::vector<std::weak_ptr<Clip>>& path) {
    std::vector<ClipPtr> out;
    for (const auto& w : path) {
        if (auto c = w.lock()) out.push_back(std::move(c));
    }
    return out;
}
}  // namespace

// Going from A to B, both children of P, sends out from A and over from B, each bubbling through
// P, but rolls out only A and rolls over only B, since P is in both paths. Roll-outs run from the
// inside outwards, roll-overs from the outside inwards.
void PointerRouter::updateHover(QPointF stagePos, PointerKind kind) {
    Clip* target = targetAt(stagePos);
    auto oldHead = hoverPath_.empty() ? ClipPtr() : hoverPath_.front().lock();
    Clip* old = oldHead.get();
    // With no target and no living head but a path still stored, the old element has died; going
    // on lets its surviving parents get their roll-out.
    if (target == old && (old || hoverPath_.empty())) return;
    const Path oldPath = strongly(hoverPath_);
    const Path newPath = pathOf(target);
    // Stored before any handler runs, so a handler that leads back here compares against the new
    // path.
    hoverPath_ = weakly(newPath);
    auto inPath = [](const Path& p, const Clip* c) {
        return std::any_of(p.begin(), p.end(), [c](const ClipPtr& x) { return x.get() == c; });
    };
    if (old) dispatchBubbling(old, Out, stagePos, kind, target);
    for (const auto& clip : oldPath) {
        if (inPath(newPath, clip.get())) continue;
        PointerEvent ev{stagePos, old, clip.get(), target, kind, down_};
        clip->rollOut.emit(ev);
    }
    if (target) dispatchBubbling(target, Over, stagePos, kind, old);
    for (auto it = newPath.rbegin(); it != newPath.rend(); ++it) {
        if (inPath(oldPath, it->get())) continue;
        PointerEvent ev{stagePos, target, it->get(), old, kind, down_};
        (*it)->rollOver.emit(ev);
    }
}

void PointerRouter::hoverLeave(PointerKind kind) {
    const Path oldPath = strongly(hoverPath_);
    hoverPath_.clear();
    if (oldPath.empty()) return;
    Clip* old = oldPath.front().get();
    dispatchBubbling(old, Out, pos_, kind, nullptr);
    for (const auto& clip : oldPath) {
        PointerEvent ev{pos_, old, clip.get(), nullptr, kind, down_};
        clip->rollOut.emit(ev);
    }
}

void PointerRouter::press(QPointF stagePos, PointerKind kind) {
    flushMove();
    stage_.runPendingSetUps();
    pos_ = stagePos;
    // Comes before down_ is set, so over and roll-over report the button as up. A finger has no
    // earlier hover, so this is also what makes it enter the element before pressing it.
    updateHover(stagePos, kind);
    down_ = true;
    pressPos_ = stagePos;
    pressTime_ = stage_.now();
    maxTravel_ = 0;
    // Looked up again because the hover handlers may have changed the tree.
    Clip* target = targetAt(stagePos);
    pressTarget_ = target ? target->weak_from_this() : std::weak_ptr<Clip>();
    dispatchBubbling(target, Press, stagePos, kind, nullptr);
    stage_.scheduleChanged();
}

void PointerRouter::move(QPointF stagePos, PointerKind kind) {
    if (kind == PointerKind::Touch && !down_) return;
    pos_ = stagePos;
    // Measured on every raw move, not just the merged one: a finger that goes 30 units out and
    // back within one frame still rules out a click.
    if (down_) maxTravel_ = std::max(maxTravel_, QLineF(pressPos_, stagePos).length());
    if (!movePending_) {
        movePending_ = true;
        pendingKind_ = kind;
        stage_.scheduleChanged();
    }
}

void PointerRouter::flushMove() {
    if (!movePending_) return;
    movePending_ = false;
    stage_.runPendingSetUps();
    // The dragged clip moves first, so the later target and hover tests see it at its new place.
    if (auto drag = dragClip_.lock()) {
        if (Clip* parent = drag->parent()) drag->setPos(parent->globalToLocal(pos_) + dragOffset_);
    }
    if (down_) dragMoved.emit(pos_);
    // Handlers see the element under the pointer before the move; over and out are judged after it,
    // once the content has followed the finger.
    dispatchBubbling(targetAt(pos_), Move, pos_, pendingKind_, nullptr);
    updateHover(pos_, pendingKind_);
}

void PointerRouter::release(QPointF stagePos, PointerKind kind) {
    if (!down_) return;
    // A release at a new position counts as a last move, so handlers and maxTravel_ get it before
    // the release.
    if (stagePos != pos_) move(stagePos, kind);
    flushMove();
    stage_.runPendingSetUps();
    pos_ = stagePos;
    Clip* target = targetAt(stagePos);
    dispatchBubbling(target, Release, stagePos, kind, nullptr);
    // Cleared between the two events: release handlers see buttonDown true, click handlers see it
    // false.
    down_ = false;
    auto pressed = pressTarget_.lock();
    pressTarget_.reset();
    // A click needs the same element at both ends, still alive, and at most 10 units of travel.
    if (target && pressed.get() == target && maxTravel_ <= kClickSlop) {
        dispatchBubbling(target, Click, stagePos, kind, nullptr);
    }
    const QPointF stroke = stagePos - pressPos_;
    const bool quick = stage_.now() - pressTime_ <= kSwipeMaxSeconds;
    // Within 0.35 s, a stroke of (80, 30) is a swipe, as 30 is at most half of 80; (80, 50) is
    // not. A swipe's 60 units exceed the click slop, so one stroke never gives both. It goes to
    // the element where the stroke began.
    if (quick && std::abs(stroke.x()) >= kSwipeMinDistance &&
        std::abs(stroke.y()) <= kSwipeMaxSlope * std::abs(stroke.x())) {
        swipe(pressPos_, stroke.x() > 0 ? 1 : -1, 0);
    }
    // A lifted finger no longer points at anything, so nothing stays lit.
    if (kind == PointerKind::Touch) hoverLeave(kind);
    stage_.scheduleChanged();
}

void PointerRouter::cancel() {
    if (!down_) return;
    // Runs while down_ is still true, so the last move still reaches dragMoved.
    flushMove();
    stage_.runPendingSetUps();
    // No release: a button that acts on release must not fire. The finger leaves everything it was on,
    // which ends a drag as leaving the content does.
    down_ = false;
    pressTarget_.reset();
    stopDrag();
    hoverLeave(PointerKind::Touch);
    stage_.scheduleChanged();
}

void PointerRouter::leave() {
    // A drag that leaves the window with the button held goes on until its release.
    if (down_) return;
    // A move left pending would light the old element again at the next flush.
    movePending_ = false;
    hoverLeave(PointerKind::Mouse);
}

void PointerRouter::zoom(QPointF centre, double scaleX, double scaleY, GesturePhase phase) {
    if (!gesturesEnabled_) return;
    stage_.runPendingSetUps();
    // The target is chosen at the start and kept while the centre wanders; if it dies midway, the
    // element now under the centre takes over.
    if (phase == GesturePhase::Begin || gestureTarget_.expired()) {
        Clip* t = targetAt(centre);
        gestureTarget_ = t ? t->weak_from_this() : std::weak_ptr<Clip>();
    }
    auto target = gestureTarget_.lock();
    if (!target) return;
    stage_.setHoldCaches(phase != GesturePhase::End);
    const Path path = pathOf(target.get());
    GestureEvent ev;
    ev.stagePos = centre;
    ev.target = target.get();
    ev.phase = phase;
    ev.scaleX = scaleX;
    ev.scaleY = scaleY;
    for (const auto& clip : path) {
        ev.currentTarget = clip.get();
        clip->zoomed.emit(ev);
        if (ev.stopped) break;
    }
    if (phase == GesturePhase::End) gestureTarget_.reset();
}

// A swipe is one event, sent with phase End; the sign of each offset gives the direction, 1 in x
// being rightwards.
void PointerRouter::swipe(QPointF at, int offsetX, int offsetY) {
    if (!gesturesEnabled_) return;
    Clip* target = targetAt(at);
    if (!target) return;
    const Path path = pathOf(target);
    GestureEvent ev;
    ev.stagePos = at;
    ev.target = target;
    ev.phase = GesturePhase::End;
    ev.offsetX = offsetX;
    ev.offsetY = offsetY;
    for (const auto& clip : path) {
        ev.currentTarget = clip.get();
        clip->swiped.emit(ev);
        if (ev.stopped) break;
    }
}

void PointerRouter::startDrag(const std::shared_ptr<Clip>& clip) {
    dragClip_ = clip;
    // Keeps the grabbed point under the pointer. A clip at (100, 40) grabbed at (110, 45) in its
    // parent's units stores (-10, -5); with the pointer at (210, 45), flushMove() puts it at (200,
    // 40).
    if (clip && clip->parent()) dragOffset_ = clip->pos() - clip->parent()->globalToLocal(pos_);
}

void PointerRouter::stopDrag() {
    dragClip_.reset();
}

}  // namespace stage
