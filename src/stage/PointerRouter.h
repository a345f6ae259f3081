#pragma once
// Turns raw presses, moves and releases in stage units into the events of the display tree: press,
// move, release and click go to the element under the pointer and bubble up its parents; over and out
// follow the element under the pointer and bubble too; roll-over and roll-out reach each element that
// the pointer enters or leaves together with all its children. Moves are merged to one per frame.

#include <QPointF>
#include <memory>
#include <vector>

#include "stage/Events.h"
#include "stage/Signal.h"

namespace stage {

class Clip;
class Stage;

class PointerRouter {
public:
    // A click counts only if the pointer stayed this close to where it was pressed, so that a scroll
    // that begins on a button is not taken for a press of the button.
    static constexpr double kClickSlop = 10;
    // A stroke at least this long sideways, this quick and this flat is also a swipe.
    static constexpr double kSwipeMinDistance = 60;
    static constexpr double kSwipeMaxSeconds = 0.35;
    static constexpr double kSwipeMaxSlope = 0.5;

    explicit PointerRouter(Stage& stage);

    void press(QPointF stagePos, PointerKind kind);
    // Kept until the next frame, press or release, so that handlers see one move per frame.
    void move(QPointF stagePos, PointerKind kind);
    void release(QPointF stagePos, PointerKind kind);
    // Ends a press without a release or a click, as when a second finger comes down: the finger leaves
    // whatever it was on.
    void cancel();
    // The mouse has left the window.
    void leave();
    // A zoom gesture, with the scale change since its previous event; goes to the element under its
    // centre and bubbles.
    void zoom(QPointF centre, double scaleX, double scaleY, GesturePhase phase);
    void swipe(QPointF at, int offsetX, int offsetY);
    // Zoom and swipe gestures are delivered only once the app has turned them on.
    void setGesturesEnabled(bool on) { gesturesEnabled_ = on; }
    bool gesturesEnabled() const { return gesturesEnabled_; }

    void flushMove();
    // Each move of a pressed pointer, before it is delivered to the element under the pointer.
    Signal<QPointF> dragMoved;
    bool hasPendingMove() const { return movePending_; }
    bool buttonDown() const { return down_; }
    QPointF position() const { return pos_; }

    // Free drag: the clip follows the pointer until stopDrag.
    void startDrag(const std::shared_ptr<Clip>& clip);
    void stopDrag();

    // The element that would take a touch at this point, or nullptr.
    Clip* targetAt(QPointF stagePos) const;

private:
    using Path = std::vector<std::shared_ptr<Clip>>;
    void deliver(QPointF stagePos, PointerKind kind);
    void updateHover(QPointF stagePos, PointerKind kind);
    void hoverLeave(PointerKind kind);
    void dispatchBubbling(Clip* target, int which, QPointF stagePos, PointerKind kind, Clip* related);
    static Path pathOf(Clip* c);

    Stage& stage_;
    QPointF pos_;
    QPointF pressPos_;
    double pressTime_ = 0;
    double maxTravel_ = 0;
    bool down_ = false;
    bool movePending_ = false;
    PointerKind pendingKind_ = PointerKind::Mouse;
    std::weak_ptr<Clip> pressTarget_;
    // The element under the pointer and its parents, innermost first; held weakly, so that a clip
    // removed while the pointer rests on it is not kept alive.
    std::vector<std::weak_ptr<Clip>> hoverPath_;
    std::weak_ptr<Clip> gestureTarget_;
    bool gesturesEnabled_ = false;
    std::weak_ptr<Clip> dragClip_;
    QPointF dragOffset_;
};

}  // namespace stage
