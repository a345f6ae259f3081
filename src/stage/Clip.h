#pragma once
// A node of the display tree: a position, scale, rotation, alpha, visibility and mask, with ordered
// children drawn bottom to top. Subclasses draw their own content (paintSelf) and say which of their
// points are solid (selfContains); a plain Clip is a container.
//
// Life of a clip: it is made with std::make_shared, filled by its creator and added to a parent. Once it
// is on the stage its setUp() runs once, before the next frame or event. It lives while a parent or
// a member holds it; removing it from its parent inside one of its own handlers is safe, because
// the pointer router holds the clips that an event travels through until the event is done.

#include <QPainterPath>
#include <QRectF>
#include <QTransform>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stage/Events.h"
#include "stage/Signal.h"

class QPainter;

namespace stage {

class Stage;
class Clip;
using ClipPtr = std::shared_ptr<Clip>;

class Clip : public std::enable_shared_from_this<Clip> {
public:
    Clip();
    virtual ~Clip();
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;

    // --- Tree -----------------------------------------------------------------------------------
    // Adds on top of the children; a child already held moves to the top, one held elsewhere moves here.
    void addChild(const ClipPtr& child);
    void addChildAt(const ClipPtr& child, std::size_t index);
    void removeChild(const Clip& child);
    // Exchanges the places of two children in the drawing order.
    void swapChildren(const Clip& a, const Clip& b);
    void removeFromParent();
    Clip* parent() const { return parent_; }
    const std::vector<ClipPtr>& children() const { return children_; }
    bool holds(const Clip& child) const { return child.parent_ == this; }
    bool isAncestorOf(const Clip& other) const;
    // The stage this clip stands on, or nullptr while it is off the tree.
    Stage* stage() const;

    std::string name;  // for the debug trace and tests

    // --- Geometry -------------------------------------------------------------------------------
    double x() const { return x_; }
    double y() const { return y_; }
    QPointF pos() const { return {x_, y_}; }
    void setX(double v);
    void setY(double v);
    void setPos(double px, double py);
    void setPos(QPointF p) { setPos(p.x(), p.y()); }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v);
    double rotation() const { return rotation_; }  // degrees, clockwise
    void setRotation(double degrees);
    double alpha() const { return alpha_; }
    void setAlpha(double v);
    bool visible() const { return visible_; }
    void setVisible(bool v);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

    QTransform localTransform() const;
    // Maps this clip's coordinates into `space` (an ancestor, or nullptr for the stage).
    QTransform transformTo(const Clip* space) const;
    QPointF localToGlobal(QPointF p) const;
    QPointF globalToLocal(QPointF p) const;

    // The rectangle around this clip's content and all its children, hidden ones included, in the
    // coordinates of `space` (nullptr: the stage).
    QRectF bounds(const Clip* space) const;
    // The rectangle that this clip and its children, hidden ones included, may paint, in the coordinates
    // of `space`: their bounds and all that their drawing reaches past them (a stroke's outer half, a
    // glow, a shadow). A repaint of the clip covers it, and the clip is skipped when the area to draw
    // misses it.
    QRectF paintBounds(const Clip* space) const;
    // Size of the bounds in the parent's units, as scaled; setting them scales the clip.
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);

    // Point tests in stage coordinates that also answer for hidden children. With shapeFlag false
    // they test the bounding rectangle.
    bool hitTestPoint(QPointF stagePoint, bool shapeFlag) const;
    // Whether the bounding rectangles of two clips overlap in stage coordinates.
    bool hitTestObject(const Clip& other) const;

    // --- Mask -----------------------------------------------------------------------------------
    // The clip and its children show, and take touches, only inside the mask's solid area. A mask that
    // is on the tree is taken where it stands; one that is not is taken in stage coordinates.
    void setMask(ClipPtr mask);
    const ClipPtr& mask() const { return mask_; }

    // --- Input ----------------------------------------------------------------------------------
    // A clip, shape or picture that does not take input lets a touch through to what lies beneath it
    // within its parent, and its area still counts as its parent's own, so a caption or icon on a button
    // hands its touches to the button. mouseChildren false makes the children's area count as this
    // clip's own.
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }
    // Plain graphics (shapes, pictures) are never the target of an event themselves.
    virtual bool interactive() const { return true; }

    Signal<PointerEvent&> pressed;
    Signal<PointerEvent&> released;
    Signal<PointerEvent&> clicked;
    Signal<PointerEvent&> moved;
    Signal<PointerEvent&> over;
    Signal<PointerEvent&> out;
    Signal<PointerEvent&> rollOver;
    Signal<PointerEvent&> rollOut;
    Signal<GestureEvent&> zoomed;
    Signal<GestureEvent&> swiped;

    // --- Set-up ---------------------------------------------------------------------------------
    // Runs setUp() now, unless it has run already.
    void runSetUp();
    bool isSetUp() const { return setUpDone_; }

    // --- Drawing --------------------------------------------------------------------------------
    // Asks for a repaint of all that this clip paints (its paint bounds).
    void invalidate();
    // Draws this clip and its children with `painter` set to the parent's coordinates; `exposed` is the
    // area to draw, in the parent's coordinates.
    void paint(QPainter& painter, const QRectF& exposed) const;

protected:
    // Runs once, after the creator has filled the clip and before the next frame or event.
    virtual void setUp() {}
    // The clip's own content, in its own coordinates.
    virtual void paintSelf(QPainter&) const {}
    // A rectangle of its own units that the clip's own drawing fills with opaque paint, if it has one;
    // what lies beneath it there is not drawn.
    virtual std::optional<QRectF> opaqueArea() const { return std::nullopt; }
    virtual QRectF selfBounds() const { return {}; }
    // The rectangle of its own units that the clip's own drawing may touch. A clip that paints past its
    // bounds says here how far, in this one place, and all of paintSelf must lie inside.
    virtual QRectF selfPaintBounds() const { return selfBounds(); }
    virtual bool selfContains(QPointF local) const { return selfBounds().contains(local); }
    // Tells the tree that selfBounds() or selfPaintBounds() has changed.
    void selfGeometryChanged();

private:
    friend class Stage;
    friend class PointerRouter;
    friend class Picker;

    void geometryChanged();
    // The bounds and the paint bounds in own coordinates, made together and kept until a change.
    struct Extent {
        QRectF bounds;
        QRectF painted;
    };
    const Extent& extent() const;
    QTransform transformToSpace(const Clip* space) const;
    void attach(Stage* s);
    void detach();
    bool maskAdmits(QPointF stagePoint) const;
    std::optional<QPainterPath> maskPathInStage() const;
    bool subtreeContains(QPointF stagePoint, bool shapeFlag, bool visibleOnly) const;
    // Whether this clip, or something inside it a few levels down, paints `area` (in the parent's units)
    // over whole with opaque paint.
    bool coversOpaquely(const QRectF& area, int depth) const;
    static constexpr int kOcclusionDepth = 3;

    Clip* parent_ = nullptr;
    Stage* stage_ = nullptr;  // set on the root of a stage only
    std::vector<ClipPtr> children_;
    ClipPtr mask_;
    Clip* maskedBy_ = nullptr;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    bool mouseChildren_ = true;
    bool setUpDone_ = false;
    bool onStage_ = false;
    mutable std::optional<Extent> extent_;
};

// Makes a clip of type T and gives it a name, for members that tests and the trace refer to.
template <class T, class... A>
// NOLINTNEXTLINE(performance-unnecessary-value-param): it is moved, through a member the check cannot see
std::shared_ptr<T> make(std::string name, A&&... args) {
    auto c = std::make_shared<T>(std::forward<A>(args)...);
    c->name = std::move(name);
    return c;
}

}  // namespace stage
