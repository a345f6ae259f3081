/*
 * Keeps a tree of clips and works out where each stands, what it covers and what it draws. A
 * geometry setter asks for a repaint of the old area, stores the value, drops the cached extents
 * of the ancestors and asks for a repaint of the new area. Extents are rebuilt on demand from the
 * children up, and bounds, hit tests, repaint requests and painting read them. A parent owns its
 * children through shared pointers, while the links back to the parent and to the masked clip are
 * raw and cleared by hand.
 */
#include "stage/Clip.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "stage/Stage.h"

namespace stage {

QPointF PointerEvent::localPos() const {
    return currentTarget ? currentTarget->globalToLocal(stagePos) : stagePos;
}

Clip::Clip() = default;

Clip::~Clip() {
    // Children and the mask may outlive this clip through other shared pointers, so their raw
    // pointers back to it are cleared here.
    for (auto& child : children_) child->parent_ = nullptr;
    if (mask_) mask_->maskedBy_ = nullptr;
}

// --- Tree -------------------------------------------------------------------------------------------

void Clip::addChild(const ClipPtr& child) {
    // A child already held leaves its slot before it is put back, so the top index is one lower:
    // with three children it is 2, not 3.
    addChildAt(child, children_.size() - (holds(*child) ? 1 : 0));
}

void Clip::addChildAt(const ClipPtr& child, std::size_t index) {
    // Adding an ancestor, or the clip itself, would close a loop, and the walks up parent_ would
    // never end.
    if (!child || child.get() == this || child->isAncestorOf(*this)) return;
    // Removal below may drop the last other owner.
    const ClipPtr keep = child;  // NOLINT(performance-unnecessary-copy-initialization)
    if (child->parent_ == this) {
        auto it = std::find(children_.begin(), children_.end(), child);
        const auto from = static_cast<std::size_t>(it - children_.begin());
        // The index counts places after the child has been taken out: moving A to 2 in A B C D
        // gives B C A D. The extent needs no reset, since a union does not depend on order.
        index = std::min(index, children_.size() - 1);
        if (from == index) return;
        children_.erase(it);
        children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), keep);
        invalidate();
        return;
    }
    child->removeFromParent();
    // Clamped only now, after the child has left its old parent; an index past the end means on
    // top.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), keep);
    child->parent_ = this;
    extent_.reset();
    geometryChanged();
    // Off the stage nothing is attached yet; the recursion in attach() reaches this child when a
    // clip above it is added to a stage.
    if (Stage* s = stage()) child->attach(s);
    child->invalidate();
}

void Clip::removeChild(const Clip& child) {
    if (child.parent_ != this) return;
    auto it =
        std::find_if(children_.begin(), children_.end(), [&](const ClipPtr& c) { return c.get() == &child; });
    if (it == children_.end()) return;
    ClipPtr keep = *it;
    // The repaint must be asked for while the child is still linked, since both its stage and its
    // place are found through parent_.
    keep->invalidate();
    children_.erase(it);
    keep->parent_ = nullptr;
    keep->detach();
    extent_.reset();
    geometryChanged();
}

void Clip::swapChildren(const Clip& a, const Clip& b) {
    auto find = [&](const Clip& c) {
        return std::find_if(children_.begin(), children_.end(),
                            [&](const ClipPtr& k) { return k.get() == &c; });
    };
    auto ia = find(a), ib = find(b);
    if (ia == children_.end() || ib == children_.end() || ia == ib) return;
    std::iter_swap(ia, ib);
    invalidate();
}

void Clip::removeFromParent() {
    if (parent_) parent_->removeChild(*this);
}

// Walks up from the other clip, so the cost is its depth and not the size of this subtree. A clip
// is not its own ancestor.
bool Clip::isAncestorOf(const Clip& other) const {
    for (const Clip* p = other.parent_; p; p = p->parent_) {
        if (p == this) return true;
    }
    return false;
}

Stage* Clip::stage() const {
    // Only the root carries the stage pointer, so a subtree cut loose gives nullptr without any
    // pointer in it being updated.
    const Clip* c = this;
    while (c->parent_) c = c->parent_;
    return c->stage_;
}

void Clip::attach(Stage* s) {
    onStage_ = true;
    // Set-up is queued here rather than run. A clip that was set up before is not queued when it
    // comes back to the stage.
    if (!setUpDone_) s->queueSetUp(*this);
    for (auto& child : children_) child->attach(s);
}

void Clip::detach() {
    onStage_ = false;
    for (auto& child : children_) child->detach();
}

// --- Geometry ---------------------------------------------------------------------------------------

void Clip::setX(double v) {
    setPos(v, y_);
}
void Clip::setY(double v) {
    setPos(x_, v);
}

void Clip::setPos(double px, double py) {
    if (px == x_ && py == y_) return;
    // Asked for twice, before and after the change: the first call covers the area being left, the
    // second the area being entered.
    invalidate();
    x_ = px;
    y_ = py;
    geometryChanged();
    invalidate();
}

void Clip::setScaleX(double v) {
    if (v == scaleX_) return;
    invalidate();
    scaleX_ = v;
    geometryChanged();
    invalidate();
}

void Clip::setScaleY(double v) {
    if (v == scaleY_) return;
    invalidate();
    scaleY_ = v;
    geometryChanged();
    invalidate();
}

void Clip::setScale(double v) {
    if (v == scaleX_ && v == scaleY_) return;
    invalidate();
    scaleX_ = scaleY_ = v;
    geometryChanged();
    invalidate();
}

void Clip::setRotation(double degrees) {
    // Kept in -180..180 as the screens expect when they read it back.
    double r = std::fmod(degrees, 360.0);
    // fmod keeps the sign, leaving a value between -360 and 360, and one turn brings it into
    // range: 270 becomes -90, and -180 becomes 180, so a half turn has a single form.
    if (r > 180) r -= 360;
    if (r <= -180) r += 360;
    if (r == rotation_) return;
    invalidate();
    rotation_ = r;
    geometryChanged();
    invalidate();
}

void Clip::setAlpha(double v) {
    v = std::clamp(v, 0.0, 1.0);
    if (v == alpha_) return;
    alpha_ = v;
    invalidate();
}

void Clip::setVisible(bool v) {
    if (v == visible_) return;
    // invalidate() does nothing for a hidden clip, so hiding asks before the flag changes and
    // showing asks after it.
    if (!v) invalidate();
    visible_ = v;
    if (v) invalidate();
}

QTransform Clip::localTransform() const {
    QTransform t;
    // Qt applies the last call to a point first: a point is scaled, then rotated about the clip's
    // origin, then moved.
    t.translate(x_, y_);
    if (rotation_ != 0) t.rotate(rotation_);
    if (scaleX_ != 1 || scaleY_ != 1) t.scale(scaleX_, scaleY_);
    return t;
}

QTransform Clip::transformTo(const Clip* space) const {
    QTransform t;
    // Qt maps with the left factor first, so each parent's transform is multiplied on the right.
    // If space is not met on the way up, the walk ends at the root and the result is in stage
    // coordinates.
    for (const Clip* c = this; c && c != space; c = c->parent_) t = t * c->localTransform();
    return t;
}

QPointF Clip::localToGlobal(QPointF p) const {
    return transformTo(nullptr).map(p);
}

QPointF Clip::globalToLocal(QPointF p) const {
    return transformTo(nullptr).inverted().map(p);
}

const Clip::Extent& Clip::extent() const {
    if (!extent_) {
        // Held in own coordinates, before this clip's own transform, so moving or scaling the clip
        // leaves its own cache valid.
        Extent e{selfBounds(), selfPaintBounds()};
        for (const auto& child : children_) {
            const Extent& c = child->extent();
            const QTransform t = child->localTransform();
            if (!c.bounds.isEmpty()) {
                const QRectF cb = t.mapRect(c.bounds);
                // An empty rectangle is replaced rather than united, so that a container without
                // content of its own takes exactly its children's area.
                e.bounds = e.bounds.isEmpty() ? cb : e.bounds.united(cb);
            }
            if (!c.painted.isEmpty()) {
                const QRectF cp = t.mapRect(c.painted);
                e.painted = e.painted.isEmpty() ? cp : e.painted.united(cp);
            }
        }
        extent_ = e;
    }
    return *extent_;
}

QTransform Clip::transformToSpace(const Clip* space) const {
    if (!space || space->isAncestorOf(*this)) return transformTo(space);
    // For a space elsewhere in the tree the way leads up to the stage and back down by that clip's
    // inverse.
    return transformTo(nullptr) * space->transformTo(nullptr).inverted();
}

QRectF Clip::bounds(const Clip* space) const {
    const QRectF& own = extent().bounds;
    if (space == this) return own;
    const QTransform t = transformToSpace(space);
    // A clip without content still has a place: its origin in the target space, with zero size.
    if (own.isEmpty()) return {t.map(QPointF(0, 0)), QSizeF(0, 0)};
    return t.mapRect(own);
}

QRectF Clip::paintBounds(const Clip* space) const {
    const QRectF& own = extent().painted;
    if (space == this || own.isEmpty()) return own;
    return transformToSpace(space).mapRect(own);
}

double Clip::width() const {
    return parent_ ? bounds(parent_).width() : bounds(nullptr).width();
}
double Clip::height() const {
    return parent_ ? bounds(parent_).height() : bounds(nullptr).height();
}

void Clip::setWidth(double w) {
    const double own = bounds(this).width();
    // Worked out from the unscaled width, so repeated calls do not build on each other: 50 units
    // set to 100 gives a scale of 2 whatever it was before. An empty clip keeps its scale.
    if (own > 0) setScaleX(w / own);
}

void Clip::setHeight(double h) {
    const double own = bounds(this).height();
    if (own > 0) setScaleY(h / own);
}

// Resets the ancestors only. A caller that changes this clip's content or children must also reset
// its own extent_.
void Clip::geometryChanged() {
    for (Clip* c = this; c; c = c->parent_) {
        // The clip's own cached bounds stay valid when only its position changed, but an ancestor's do not.
        if (c != this) c->extent_.reset();
    }
}

void Clip::selfGeometryChanged() {
    invalidate();
    // Dropped after the first invalidate(), which reads the old area from the cache if it is
    // filled, and before the second, which must measure afresh.
    extent_.reset();
    geometryChanged();
    invalidate();
}

bool Clip::subtreeContains(QPointF stagePoint, bool shapeFlag, bool visibleOnly) const {
    if (visibleOnly && !visible_) return false;
    if (visibleOnly && !maskAdmits(stagePoint)) return false;
    const QTransform toStage = transformTo(nullptr);
    bool invertible = false;
    const QTransform toLocal = toStage.inverted(&invertible);
    // A clip scaled to zero on an axis has no inverse and covers no area, so nothing hits it.
    if (!invertible) return false;
    const QPointF local = toLocal.map(stagePoint);
    if (!shapeFlag) {
        return bounds(this).contains(local);
    }
    if (selfContains(local)) return true;
    for (const auto& child : children_) {
        if (child->subtreeContains(stagePoint, true, visibleOnly)) return true;
    }
    return false;
}

bool Clip::hitTestPoint(QPointF stagePoint, bool shapeFlag) const {
    return subtreeContains(stagePoint, shapeFlag, false);
}

bool Clip::hitTestObject(const Clip& other) const {
    // Both rectangles are upright in stage coordinates, so rotated clips can overlap here while
    // their shapes do not. Rectangles that only share an edge do not count.
    return bounds(nullptr).intersects(other.bounds(nullptr));
}

// --- Mask -------------------------------------------------------------------------------------------

void Clip::setMask(ClipPtr m) {
    if (mask_) mask_->maskedBy_ = nullptr;
    mask_ = std::move(m);
    if (mask_) mask_->maskedBy_ = this;
    invalidate();
}

std::optional<QPainterPath> Clip::maskPathInStage() const {
    if (!mask_) return std::nullopt;
    // The mask's solid area: its own content and its children's, where the mask stands, or in stage
    // coordinates when it is off the tree.
    QPainterPath local;
    local.addRect(mask_->bounds(mask_.get()));
    const QTransform t = mask_->parent_ ? mask_->transformTo(nullptr) : mask_->localTransform();
    return t.map(local);
}

bool Clip::maskAdmits(QPointF stagePoint) const {
    if (!mask_) return true;
    const auto path = maskPathInStage();
    return path && path->contains(stagePoint);
}

// --- Set-up -----------------------------------------------------------------------------------------

void Clip::runSetUp() {
    if (setUpDone_) return;
    // Set before the call, so that a setUp() which reaches runSetUp() again does not run twice.
    setUpDone_ = true;
    setUp();
}

// --- Drawing ----------------------------------------------------------------------------------------

void Clip::invalidate() {
    if (!visible_) return;
    // A hidden ancestor hides this clip too, so there is nothing to repaint.
    for (const Clip* c = parent_; c; c = c->parent_) {
        if (!c->visible_) return;
    }
    Stage* s = stage();
    if (!s) return;
    const QRectF area = paintBounds(nullptr);
    if (!area.isEmpty()) s->requestRepaint(area);
}

bool Clip::coversOpaquely(const QRectF& area, int depth) const {
    if (!visible_ || alpha_ < 1 || mask_ || maskedBy_ || depth <= 0) return false;
    const QTransform local = localTransform();
    // With rotation or shear, mapRect gives a box larger than the shape, and the test would claim
    // corners that are not covered.
    if (local.type() > QTransform::TxScale) return false;
    // Cheap first: a clip whose bounds do not hold the area cannot cover it.
    if (!local.mapRect(bounds(this)).contains(area)) return false;
    const QRectF here = local.inverted().mapRect(area);
    if (const auto opaque = opaqueArea(); opaque && opaque->contains(here)) return true;
    // The area must be covered by one child alone; two that cover half each do not count. Depth
    // drops by one a level, so a start of 3 looks at a clip, its children and its grandchildren.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        if ((*it)->coversOpaquely(here, depth - 1)) return true;
    }
    return false;
}

void Clip::paint(QPainter& painter, const QRectF& exposed) const {
    if (!visible_ || alpha_ <= 0 || maskedBy_) return;
    const QTransform local = localTransform();
    // A clip that paints nothing inside the exposed area is skipped, with all its children.
    const QRectF& own = extent().painted;
    if (!own.isEmpty() && !local.mapRect(own).intersects(exposed)) return;
    const QTransform parentWorld = painter.worldTransform();
    const double parentOpacity = painter.opacity();
    // Only a mask needs the painter's whole state kept; transform and opacity are put back by hand.
    const std::optional<QPainterPath> maskPath = maskPathInStage();
    if (maskPath) painter.save();
    painter.setWorldTransform(local * parentWorld);
    // Opacity multiplies down the tree: 0.5 inside 0.5 draws at 0.25.
    if (alpha_ < 1) painter.setOpacity(parentOpacity * alpha_);
    if (maskPath) {
        // setClipPath takes the path in the painter's current coordinates, which are this clip's own.
        painter.setClipPath(transformTo(nullptr).inverted().map(*maskPath), Qt::IntersectClip);
    }
    paintSelf(painter);
    if (!children_.empty()) {
        // Under rotation this is the box around the exposed area, so it may take in more than
        // needed but never less.
        const QRectF exposedHere = local.inverted().mapRect(exposed);
        // What an opaque child covers whole, the children beneath it need not draw.
        std::size_t first = 0;
        // Searched from the top down, so the highest covering child wins: if child 3 of 0 to 4
        // covers the area, only 3 and 4 are painted.
        for (std::size_t i = children_.size(); i-- > 0;) {
            if (children_[i]->coversOpaquely(exposedHere, kOcclusionDepth)) {
                first = i;
                break;
            }
        }
        for (std::size_t i = first; i < children_.size(); ++i) children_[i]->paint(painter, exposedHere);
    }
    if (maskPath) {
        painter.restore();
    } else {
        painter.setWorldTransform(parentWorld);
        painter.setOpacity(parentOpacity);
    }
}

}  // namespace stage
