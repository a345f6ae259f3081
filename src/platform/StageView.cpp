/*
 * Shows a stage in a Qt widget: paints it scaled to the window, runs its timers, and passes mouse,
 * wheel, trackpad and touch input to its pointer router. Positions cross between widget pixels and
 * stage units through stageToWidget, which is inverted for input. The stage calls back through two
 * handlers set in the constructor, one to mark an area for repainting and one to set the timers
 * again. Touch pinches, trackpad zooms and wheel turns all become the same Begin, Update and End
 * zoom calls, each update's scale being a step relative to the one before.
 */
#include "platform/StageView.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QTouchEvent>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "platform/StartUpTrace.h"

namespace platform {

namespace {
const QColor kBandColour(0x22, 0x38, 0x4A);  // the bars' colour
const QColor kPaperColour(0xF4, 0xF0, 0xE6);
// One wheel notch changes the gesture scale by this much; see kWheelNotchScale.
constexpr double kWheelNotchStep = StageView::kWheelNotchScale - 1.0;
// Lower bound for one zoom step, by wheel or trackpad. A large negative delta would otherwise
// bring 1 + delta to zero or below, which is no usable scale.
constexpr double kMinWheelScale = 0.05;
constexpr int kWheelGestureEndMs = 300;
constexpr int kDesignWidth = static_cast<int>(stage::Stage::kWidth);
constexpr int kDesignHeight = static_cast<int>(stage::Stage::kHeight);

// Qt can synthesise mouse events from touches. The mouse handlers drop those, since touch()
// already reports the finger and it would count twice.
bool fromTouch(const QMouseEvent* e) {
    return e->device() && e->device()->type() == QInputDevice::DeviceType::TouchScreen;
}
}  // namespace

StageView::StageView(stage::Stage& stage, QWidget* parent) : QWidget(parent), stage_(stage) {
    setAttribute(Qt::WA_AcceptTouchEvents);
    // Qt no longer clears the background, so paintEvent has to cover the whole exposed area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves would arrive only while a button is held, and the stage would see no
    // hovering.
    setMouseTracking(true);
    resize(kDesignWidth, kDesignHeight);
    setMinimumSize(kDesignWidth / 4, kDesignHeight / 4);

    frameTimer_.setTimerType(Qt::PreciseTimer);
    connect(&frameTimer_, &QTimer::timeout, this, [this] { stage_.frame(); });
    stageTimer_.setSingleShot(true);
    stageTimer_.setTimerType(Qt::PreciseTimer);
    connect(&stageTimer_, &QTimer::timeout, this, [this] { stage_.runDueTimers(); });
    wheelEnd_.setSingleShot(true);
    wheelEnd_.setInterval(kWheelGestureEndMs);
    connect(&wheelEnd_, &QTimer::timeout, this, [this] {
        wheelGestureOpen_ = false;
        // The timer has no event to take a place from, so the gesture ends at the router's last
        // known position.
        stage_.pointer().zoom(stage_.pointer().position(), 1, 1, stage::GesturePhase::End);
    });

    // The transform is worked out at each request, so the pixels stay right after the widget is
    // resized.
    stage_.setRepaintHandler(
        [this](const QRectF& r) { update(stage::Stage::repaintPixels(r, stageToWidget())); });
    stage_.setScheduleHandler([this] { reschedule(); });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this] { updateActive(); });
}

// The smaller ratio wins, so the whole stage fits. In a widget as high as the stage and twice as
// wide, s is 1 and dx is half the stage's width. Points are scaled first and then shifted, so dx
// is in widget pixels.
QTransform StageView::stageToWidget() const {
    const double s = std::min(width() / stage::Stage::kWidth, height() / stage::Stage::kHeight);
    const double dx = (width() - stage::Stage::kWidth * s) / 2;
    QTransform t;
    t.translate(dx, 0);  // centred across, aligned to the top
    t.scale(s, s);
    return t;
}

QPointF StageView::toStage(QPointF widgetPos) const {
    return stageToWidget().inverted().map(widgetPos);
}

void StageView::reschedule() {
    if (stage_.wantsFrames()) {
        const int interval = static_cast<int>(std::round(1000.0 / stage_.frameRate()));
        // Starting a running timer begins its interval anew, so frequent calls here would keep
        // putting the next frame off. It is restarted only when the interval changes: 60 frames a
        // second round to 17 ms.
        if (!frameTimer_.isActive() || frameTimer_.interval() != interval) frameTimer_.start(interval);
    } else if (frameTimer_.isActive()) {
        frameTimer_.stop();
    }
    const double due = stage_.nextTimerDue();
    // A negative due time means that no timer is waiting.
    if (due < 0) {
        stageTimer_.stop();
        return;
    }
    // Rounded up so as not to wake before the timer is due: 16.2 ms away becomes 17. An overdue
    // timer gives 0 and fires on the next pass of the event loop.
    const int ms = static_cast<int>(std::ceil(std::max(0.0, due - stage_.now()) * 1000.0));
    if (!stageTimer_.isActive() || std::abs(stageTimer_.remainingTime() - ms) > 1) stageTimer_.start(ms);
}

void StageView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QTransform t = stageToWidget();
    const QRectF drawable(-kSideBand, 0, stage::Stage::kWidth + 2 * kSideBand, stage::Stage::kHeight);
    const QRectF drawableOnWidget = t.mapRect(drawable);
    p.fillRect(event->rect(), kBandColour);
    // The clip is set while the painter still works in widget pixels, before setTransform. It
    // keeps the stage's drawing within the stage and its side bands; beyond them the bar colour
    // stays.
    p.setClipRect(drawableOnWidget.intersected(QRectF(event->rect())));
    p.fillRect(drawableOnWidget, kPaperColour);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setTransform(t);
    const QRectF exposed = t.inverted().mapRect(QRectF(event->rect())).intersected(drawable);
    stage_.paint(p, exposed);
    noteFramePainted();
}

void StageView::mousePressEvent(QMouseEvent* event) {
    if (fromTouch(event) || event->button() != Qt::LeftButton) return;
    stage_.pointer().press(toStage(event->position()), stage::PointerKind::Mouse);
}

void StageView::mouseMoveEvent(QMouseEvent* event) {
    if (fromTouch(event)) return;
    stage_.pointer().move(toStage(event->position()), stage::PointerKind::Mouse);
}

void StageView::mouseReleaseEvent(QMouseEvent* event) {
    if (fromTouch(event) || event->button() != Qt::LeftButton) return;
    stage_.pointer().release(toStage(event->position()), stage::PointerKind::Mouse);
}

void StageView::leaveEvent(QEvent* event) {
    stage_.pointer().leave();
    QWidget::leaveEvent(event);
}

void StageView::wheelEvent(QWheelEvent* event) {
    // Qt counts 120 to a notch, and finer wheels send fractions. Steps add up within one event:
    // two notches give 1 + 2 * kWheelNotchStep. A purely sideways turn gives 0 and opens no
    // gesture.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0) return;
    const QPointF at = toStage(event->position());
    auto& router = stage_.pointer();
    if (!wheelGestureOpen_) {
        wheelGestureOpen_ = true;
        router.zoom(at, 1, 1, stage::GesturePhase::Begin);
    }
    const double scale = std::max(kMinWheelScale, 1.0 + kWheelNotchStep * notches);
    router.zoom(at, scale, scale, stage::GesturePhase::Update);
    // Each turn restarts the wait, so a run of notches less than 300 ms apart stays one gesture.
    wheelEnd_.start();
    event->accept();
}

bool StageView::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            touch(static_cast<QTouchEvent*>(event));
            // Accepting the begin event is what makes Qt send the updates and the end of the same
            // touch.
            return true;
        case QEvent::NativeGesture: {
            auto* g = static_cast<QNativeGestureEvent*>(event);
            const QPointF at = toStage(g->position());
            auto& router = stage_.pointer();
            if (g->gestureType() == Qt::BeginNativeGesture) {
                router.zoom(at, 1, 1, stage::GesturePhase::Begin);
            } else if (g->gestureType() == Qt::EndNativeGesture) {
                router.zoom(at, 1, 1, stage::GesturePhase::End);
            } else if (g->gestureType() == Qt::ZoomNativeGesture) {
                // The value is the change since the last event, so 0.1 becomes a scale of 1.1.
                const double scale = std::max(kMinWheelScale, 1.0 + g->value());
                router.zoom(at, scale, scale, stage::GesturePhase::Update);
            }
            return true;
        }
        default:
            return QWidget::event(event);
    }
}

void StageView::touch(QTouchEvent* event) {
    auto& router = stage_.pointer();
    const auto& points = event->points();
    // Fingers still on the screen, in stage units; one lifted in this event is left out, so its
    // lifting alone can end a pinch.
    std::vector<QPointF> down;
    for (const auto& p : points) {
        if (p.state() != QEventPoint::Released) down.push_back(toStage(p.position()));
    }
    if (event->type() == QEvent::TouchCancel) {
        if (pinching_) router.zoom(router.position(), 1, 1, stage::GesturePhase::End);
        router.cancel();
        pinching_ = touchDown_ = false;
        return;
    }
    if (down.size() >= 2) {
        const QPointF a = down[0], b = down[1];
        const QPointF centre = (a + b) / 2;
        const double distance = std::hypot(a.x() - b.x(), a.y() - b.y());
        if (!pinching_) {
            // A second finger ends the one-finger drag without a click and starts a pinch.
            if (touchDown_) router.cancel();
            touchDown_ = false;
            pinching_ = true;
            pinchDistance_ = distance;
            router.zoom(centre, 1, 1, stage::GesturePhase::Begin);
        } else if (pinchDistance_ > 0 && distance > 0) {
            // Relative to the last event, not to the start: fingers going from 100 to 110 to 121
            // apart send 1.1 twice.
            const double scale = distance / pinchDistance_;
            pinchDistance_ = distance;
            router.zoom(centre, scale, scale, stage::GesturePhase::Update);
        }
        return;
    }
    if (pinching_) {
        // The pinch is over when a finger lifts; the other one starts nothing until all are up.
        if (pinchDistance_ > 0) {
            router.zoom(router.position(), 1, 1, stage::GesturePhase::End);
            // Zero marks the end as sent: later events of the remaining finger don't repeat it,
            // and a finger put back sends no updates.
            pinchDistance_ = 0;
        }
        if (down.empty()) pinching_ = false;
        return;
    }
    const QEventPoint& p = points.front();
    const QPointF at = toStage(p.position());
    switch (p.state()) {
        case QEventPoint::Pressed:
            touchDown_ = true;
            router.press(at, stage::PointerKind::Touch);
            break;
        case QEventPoint::Released:
            // touchDown_ is false once a pinch or a cancel has taken the press away, so the router
            // gets no release or move without its press.
            if (touchDown_) router.release(at, stage::PointerKind::Touch);
            touchDown_ = false;
            break;
        default:
            if (touchDown_) router.move(at, stage::PointerKind::Touch);
            break;
    }
}

void StageView::updateActive() {
    // Merely losing the focus keeps the app running; hidden, minimised or suspended sends it to the
    // background.
    const auto state = QGuiApplication::applicationState();
    // An application that is merely inactive matches none of these. Visibility, window state and
    // application state change separately, so each has its own hook that leads here.
    const bool background =
        !isVisible() || isMinimized() || state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended;
    stage_.setActive(!background);
}

void StageView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) updateActive();
    QWidget::changeEvent(event);
}

void StageView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    updateActive();
}

void StageView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    updateActive();
}

}  // namespace platform
