#pragma once
// What a pointer or gesture handler is told. Positions are in stage units (the 480 x 800 design).

#include <QPointF>

namespace stage {

class Clip;

enum class PointerKind { Mouse, Touch };

struct PointerEvent {
    QPointF stagePos;
    Clip* target = nullptr;         // the element under the pointer that the event is about
    Clip* currentTarget = nullptr;  // the element whose handler runs now, the target or one of its parents
    Clip* relatedObject = nullptr;  // over and out: the element the pointer came from or goes to
    PointerKind kind = PointerKind::Mouse;
    bool buttonDown = false;

    // Ends the bubbling after the handlers of the current element.
    void stopPropagation() { stopped = true; }
    bool stopped = false;

    // The pointer in the coordinates of the element whose handler runs now.
    QPointF localPos() const;
};

enum class GesturePhase { Begin, Update, End };

struct GestureEvent {
    QPointF stagePos;  // centre of the gesture
    Clip* target = nullptr;
    Clip* currentTarget = nullptr;
    GesturePhase phase = GesturePhase::Update;
    // Zoom: the scale change since the previous event of the same gesture, per axis.
    double scaleX = 1.0;
    double scaleY = 1.0;
    // Swipe: -1, 0 or 1 per axis; offsetX is 1 for a stroke to the right.
    int offsetX = 0;
    int offsetY = 0;

    void stopPropagation() { stopped = true; }
    bool stopped = false;
};

}  // namespace stage
