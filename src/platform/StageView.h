#pragma once
// The one window of the app: it shows the 480 x 800 stage scaled uniformly to fit and aligned to the
// top, with the bands beyond the stage's drawable area in the bars' colour, and turns mouse, wheel,
// touch and touchpad gestures into the stage's pointer and gesture input. It runs the stage's frames
// and timers only while the stage asks for them, so a settled screen costs nothing.

#include <QTimer>
#include <QTouchEvent>
#include <QWidget>

#include "stage/Stage.h"

namespace platform {

class StageView : public QWidget {
    Q_OBJECT
public:
    // Stage units beyond the design width that are still drawn on each side (the map shows there).
    static constexpr double kSideBand = 80;
    // The zoom-gesture scale of one wheel notch. The map takes a tenth of a gesture's change and applies
    // it four times per event, so this zooms the map by about a tenth.
    static constexpr double kWheelNotchScale = 1.241;

    explicit StageView(stage::Stage& stage, QWidget* parent = nullptr);

    // Stage units to widget pixels and back.
    QTransform stageToWidget() const;
    QPointF toStage(QPointF widgetPos) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void reschedule();
    void touch(QTouchEvent* event);
    void updateActive();

    stage::Stage& stage_;
    QTimer frameTimer_;
    QTimer stageTimer_;
    bool pinching_ = false;
    double pinchDistance_ = 0;
    bool touchDown_ = false;
    bool wheelGestureOpen_ = false;
    QTimer wheelEnd_;
};

}  // namespace platform
