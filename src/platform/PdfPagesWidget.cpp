/*
 * Turns the page sizes and tile images that the reader delivers into a view that scrolls and
 * zooms. Sizes come in through onMeasured and give a layout at zoom 1, which zoom_ and offset_
 * place on the widget. Mouse and touch share grab, drag and letGo, and move the view through
 * scrollBy and zoomAbout, which clamp the offset and ask for a repaint. paintEvent draws the tiles
 * it has, hands the reader the list of those it lacks and then evicts old ones. onDrawn stores
 * what comes back and causes the next paint.
 */
#include "platform/PdfPagesWidget.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QStyleHints>
#include <QTouchEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {
const QColor kGround(0xF4, 0xF0, 0xE6);             // the app's paper, around and between the pages
const QColor kThumbColour(0x22, 0x38, 0x4A, 0xB0);  // the lists' thumb
constexpr double kMargin = 6;                       // pixels around the pages at zoom 1
constexpr double kGap = 8;                          // pixels between two pages at zoom 1
// Fling as the app's lists do: at each frame the speed is divided by the friction, down to a stop.
constexpr int kFrameMs = 33;
constexpr double kFriction = 1.33355;
constexpr double kStopSpeed = 0.5;  // pixels a frame
constexpr qint64 kStillMs = 80;     // a release this long after the last move throws nothing
// The thumb: 8 units wide, 4 from the edge, at least 32 long, shown a moment after a zoom.
constexpr double kThumbWidth = 8;
constexpr double kThumbInset = 4;
constexpr double kLeastThumb = 32;
constexpr int kThumbRestMs = 600;
constexpr double kTapSlop = 12;  // pixels a tap may move and still count as one

// Tells the mouse events that come from a touch screen, whose touches already go through touch();
// without the check one finger could drive grab and drag twice. An event with no device counts as
// the mouse's.
bool fromTouch(const QMouseEvent* e) {
    return e->device() && e->device()->type() == QInputDevice::DeviceType::TouchScreen;
}
}  // namespace

PdfPagesWidget::PdfPagesWidget(std::shared_ptr<PdfReaderThreads> threads, QWidget* parent)
    : QWidget(parent), reader_(std::make_unique<PdfPageReader>(std::move(threads))) {
    // Holds because paintEvent fills the whole widget with kGround before anything else.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without this attribute Qt sends no touch events here, and the mouse handlers skip what comes
    // from a touch screen.
    setAttribute(Qt::WA_AcceptTouchEvents);
    connect(reader_.get(), &PdfPageReader::measured, this, &PdfPagesWidget::onMeasured);
    connect(reader_.get(), &PdfPageReader::drawn, this, &PdfPagesWidget::onDrawn);
    // The count may run ahead of sizes_; paintThumbs uses the difference to allow for pages not
    // yet measured.
    connect(reader_.get(), &PdfPageReader::opened, this, [this](int count) { pageCount_ = count; });
    connect(reader_.get(), &PdfPageReader::failed, this, &PdfPagesWidget::failed);
    flingTimer_.setTimerType(Qt::PreciseTimer);
    flingTimer_.setInterval(kFrameMs);
    connect(&flingTimer_, &QTimer::timeout, this, &PdfPagesWidget::flingStep);
    thumbRest_.setSingleShot(true);
    thumbRest_.setInterval(kThumbRestMs);
    connect(&thumbRest_, &QTimer::timeout, this, [this] {
        // While the view still moves the thumb stays; letGo, flingStep or the timer started at a
        // pinch's end hides it later.
        if (dragging_ || flingTimer_.isActive() || pinching_) return;
        thumbShown_ = false;
        update();
    });
}

PdfPagesWidget::~PdfPagesWidget() = default;

void PdfPagesWidget::open(const QByteArray& bytes) {
    reader_->open(bytes);
}

void PdfPagesWidget::setUnit(double pixels) {
    unit_ = pixels;
    update();
}

void PdfPagesWidget::onMeasured(int first, const QList<QSizeF>& sizes) {
    // A batch must start just where sizes_ ends, since heightAbove_ is a running sum; one that
    // repeats or skips pages is dropped whole.
    if (first != static_cast<int>(sizes_.size())) return;
    // Taken before the loop fills sizes_, so that opened() goes out for the first batch that holds
    // a page and not for later ones.
    const bool firstPages = sizes_.empty() && !sizes.isEmpty();
    for (const QSizeF& size : sizes) {
        sizes_.push_back(size);
        // Starts from the 0 put there at construction, so it has one entry more than sizes_: pages
        // of 800 and 600 points give 0, 800, 1400.
        heightAbove_.push_back(heightAbove_.back() + size.height());
        widest_ = std::max(widest_, size.width());
    }
    update();
    if (firstPages) Q_EMIT opened();
}

void PdfPagesWidget::onDrawn(int page, double scale, int column, int row, const QImage& image) {
    // Finds the tile's entry or makes an empty one. The pixels of an image about to be replaced
    // come off first, so keptPixels_ stays the sum over kept_.
    auto [at, fresh] = kept_.try_emplace(PdfTile{page, scale, column, row});
    if (!fresh) keptPixels_ -= qint64(at->second.image.width()) * at->second.image.height();
    at->second.image = image;
    // Counts as shown by the latest paint, so evict takes it after the tiles last shown earlier.
    at->second.used = paints_;
    keptPixels_ += qint64(image.width()) * image.height();
    update();
}

double PdfPagesWidget::fit() const {
    // Widget pixels to one point at zoom 1: a width of 1080 less two margins of 6, over a widest
    // page of 534 points, gives 2. The floor of 1 pixel keeps the result above zero in a very
    // narrow widget, and the fallback avoids a division by zero before any page is measured.
    return widest_ > 0 ? std::max(1.0, width() - 2 * kMargin) / widest_ : 1;
}

double PdfPagesWidget::pageTop(int page) const {
    // Margin and gaps are pixels and do not grow with fit(): at fit 2 with 1400 points above it,
    // page 2 starts at 6 + 2800 + 16 = 2822.
    return kMargin + heightAbove_[page] * fit() + page * kGap;
}

double PdfPagesWidget::pageBottom(int page) const {
    return pageTop(page) + sizes_[page].height() * fit();
}

double PdfPagesWidget::pageLeft(int page) const {
    // Centres a narrower page under the widest: at fit 2, a page of 400 points where the widest
    // has 600 starts at 6 + 200 = 206.
    return kMargin + (widest_ - sizes_[page].width()) * fit() / 2;
}

double PdfPagesWidget::documentHeight() const {
    // Covers the measured pages only, so the range that can be scrolled grows as batches arrive.
    return sizes_.empty() ? 0 : pageBottom(static_cast<int>(sizes_.size()) - 1) + kMargin;
}

// The lower bound of 0 for both limits keeps std::clamp's range in order, and holds a document
// shorter than the view at the top.
void PdfPagesWidget::clampOffset() {
    const double right = std::max(0.0, width() * zoom_ - width());
    const double bottom = std::max(0.0, documentHeight() * zoom_ - height());
    offset_ = {std::clamp(offset_.x(), 0.0, right), std::clamp(offset_.y(), 0.0, bottom)};
}

void PdfPagesWidget::scrollBy(QPointF delta) {
    const QPointF before = offset_;
    offset_ += delta;
    clampOffset();
    // A move that the clamp undoes costs no repaint.
    if (offset_ != before) update();
}

void PdfPagesWidget::zoomAbout(QPointF at, double zoom) {
    zoom = std::clamp(zoom, 1.0, kMostZoom);
    // The spot under `at` in zoom 1 coordinates, which must land under `at` again: with offset 100
    // and `at` 50, spot 150 at zoom 1 needs offset 2 * 150 - 50 = 250 at zoom 2. Near an edge the
    // clamp may still shift it.
    const QPointF onPages = (offset_ + at) / zoom_;
    zoom_ = zoom;
    offset_ = onPages * zoom_ - at;
    clampOffset();
    thumbShown_ = true;
    thumbRest_.start();
    update();
}

void PdfPagesWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The same place on the pages stays at the top left when the width, and so the fitted size, changes.
    if (event->oldSize().width() > 0) offset_ *= double(width()) / event->oldSize().width();
    clampOffset();
}

// Input.

void PdfPagesWidget::grab(QPointF at, qint64 time) {
    // A press catches a running fling, and with the speed back at zero a press without a move
    // throws nothing.
    stopFling();
    dragging_ = true;
    last_ = at;
    lastTime_ = time;
    velocity_ = {};
    thumbShown_ = true;
    update();
}

void PdfPagesWidget::drag(QPointF at, qint64 time) {
    // Moves without a grab come here too, from a mouse with no button held or after a double
    // click.
    if (!dragging_) return;
    const QPointF moved = at - last_;
    scrollBy(-moved);
    // Two events may carry the same timestamp; at least 1 ms keeps the division below finite.
    const qint64 elapsed = std::max<qint64>(1, time - lastTime_);
    // Only the latest move sets the speed, scaled to one frame: 20 pixels in 11 ms make 60 pixels
    // a frame.
    velocity_ = moved * (double(kFrameMs) / elapsed);
    last_ = at;
    lastTime_ = time;
}

void PdfPagesWidget::letGo(qint64 time) {
    if (!dragging_) return;
    dragging_ = false;
    if (time - lastTime_ > kStillMs) velocity_ = {};
    if (std::hypot(velocity_.x(), velocity_.y()) >= kStopSpeed) {
        // The thumb stays up during the fling, and flingStep hides it at the end.
        flingTimer_.start();
    } else {
        thumbShown_ = false;
        update();
    }
}

void PdfPagesWidget::flingStep() {
    // Slows before it moves, so a throw of 60 pixels a frame first scrolls about 45, then about
    // 34.
    velocity_ /= kFriction;
    const QPointF before = offset_;
    scrollBy(-velocity_);
    // An unchanged offset means the clamp held the view on both axes, so the fling ends at an
    // edge; while one axis can still move it goes on.
    if (std::hypot(velocity_.x(), velocity_.y()) < kStopSpeed || offset_ == before) {
        stopFling();
        thumbShown_ = false;
        update();
    }
}

void PdfPagesWidget::stopFling() {
    flingTimer_.stop();
    velocity_ = {};
}

void PdfPagesWidget::mousePressEvent(QMouseEvent* event) {
    if (fromTouch(event) || event->button() != Qt::LeftButton) return;
    grab(event->position(), event->timestamp());
}

void PdfPagesWidget::mouseMoveEvent(QMouseEvent* event) {
    if (fromTouch(event)) return;
    drag(event->position(), event->timestamp());
}

void PdfPagesWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (fromTouch(event) || event->button() != Qt::LeftButton) return;
    letGo(event->timestamp());
}

void PdfPagesWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (fromTouch(event) || event->button() != Qt::LeftButton) return;
    // The second press of a double click arrives here instead of in mousePressEvent, so nothing is
    // grabbed and the release that follows finds no drag to end.
    dragging_ = false;
    stopFling();
    zoomAbout(event->position(), 1);
}

void PdfPagesWidget::wheelEvent(QWheelEvent* event) {
    // Qt counts 120 to a notch. Finer devices give fractions, which the power below turns into
    // part of a notch's zoom; two whole notches give 1.1 * 1.1 = 1.21.
    const double notches = event->angleDelta().y() / 120.0;
    // Accepted even when nothing zooms, so the wheel does not pass on to the parent widget.
    event->accept();
    if (notches == 0 || sizes_.empty()) return;
    stopFling();
    zoomAbout(event->position(), zoom_ * std::pow(kWheelNotchZoom, notches));
}

bool PdfPagesWidget::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            touch(static_cast<QTouchEvent*>(event));
            // Accepting TouchBegin is what brings the later updates and the end of the same touch
            // here.
            return true;
        case QEvent::NativeGesture: {
            auto* g = static_cast<QNativeGestureEvent*>(event);
            // The gesture's value is a relative change, so 0.1 multiplies the zoom by 1.1; the
            // floor of 0.05 keeps the factor positive.
            if (g->gestureType() == Qt::ZoomNativeGesture && !sizes_.empty())
                zoomAbout(g->position(), zoom_ * std::max(0.05, 1.0 + g->value()));
            return true;
        }
        default:
            return QWidget::event(event);
    }
}

void PdfPagesWidget::touch(QTouchEvent* event) {
    // The fingers still on the glass; one lifted in this very event is left out, though the event
    // still lists it.
    std::vector<QPointF> down;
    for (const auto& p : event->points()) {
        if (p.state() != QEventPoint::Released) down.push_back(p.position());
    }
    const qint64 time = event->timestamp();
    if (event->type() == QEvent::TouchCancel) {
        dragging_ = pinching_ = false;
        stopFling();
        return;
    }
    if (down.size() >= 2) {
        // A pinch zooms about the point between the fingers, which the pages follow as they move.
        const QPointF centre = (down[0] + down[1]) / 2;
        const double distance = std::hypot(down[0].x() - down[1].x(), down[0].y() - down[1].y());
        // The first event with two fingers has no earlier distance to compare with, so it only
        // ends the drag and records where they are.
        if (!pinching_) {
            dragging_ = false;
            stopFling();
            pinching_ = true;
            tapMoved_ = true;
        } else if (pinchDistance_ > 0 && distance > 0) {
            // Follows the centre first, then zooms about its new place, so the spot between the
            // fingers stays there. A distance that grows from 100 to 150 multiplies the zoom by
            // 1.5.
            scrollBy(pinchCentre_ - centre);
            zoomAbout(centre, zoom_ * distance / pinchDistance_);
        }
        pinchDistance_ = distance;
        pinchCentre_ = centre;
        return;
    }
    if (pinching_) {
        // The other finger starts nothing until all are up.
        if (down.empty()) pinching_ = false;
        thumbRest_.start();
        return;
    }
    const QEventPoint& p = event->points().front();
    switch (p.state()) {
        case QEventPoint::Pressed: {
            // A second tap close to the first and soon after it goes back to the fitted width.
            const bool second =
                sinceTap_.isValid() &&
                sinceTap_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
                QLineF(tapAt_, p.position()).length() < 3 * kTapSlop;
            if (second) {
                // Spent, so a third tap does not pair with this one; tapMoved_ below keeps this
                // tap's own release from starting the clock again.
                sinceTap_.invalidate();
                stopFling();
                zoomAbout(p.position(), 1);
                tapMoved_ = true;
                return;
            }
            tapAt_ = p.position();
            tapMoved_ = false;
            grab(p.position(), time);
            break;
        }
        case QEventPoint::Released:
            letGo(time);
            // The clock runs from the lift of a finger that stayed within kTapSlop of its press;
            // having once gone further, it no longer counts as a tap even if it returns.
            if (!tapMoved_) sinceTap_.start();
            break;
        default:
            if (QLineF(tapAt_, p.position()).length() > kTapSlop) tapMoved_ = true;
            drag(p.position(), time);
            break;
    }
}

// Drawing, in device pixels, so that every tile lands on whole pixels of the screen.

void PdfPagesWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kGround);
    // Advanced before any tile is stamped, so that evict can tell this paint's tiles from older
    // ones.
    ++paints_;
    std::vector<PdfTile> wanted;
    if (!sizes_.empty()) {
        const double dpr = devicePixelRatioF();
        // Device pixels to a point, as 2 * 1.5 * 2 = 6 for fit 2, zoom 1.5 and a ratio of 2. It is
        // part of each tile's key, so any change of zoom or width asks for new tiles.
        const double scale = fit() * zoom_ * dpr;
        const QPoint corner(qRound(offset_.x() * dpr), qRound(offset_.y() * dpr));
        const QRect screen(QPoint(0, 0), (QSizeF(size()) * dpr).toSize());
        painter.save();
        // From here to restore() one painter unit is one device pixel; the thumbs after it are
        // drawn in widget pixels again.
        painter.resetTransform();
        painter.scale(1 / dpr, 1 / dpr);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The pages from the first that reaches the top of the screen to the last that starts above its
        // foot; a tile's height beyond either edge is asked for too, so that a scroll finds it ready.
        const double margin = PdfTile::kSide / dpr / zoom_;
        const double top = offset_.y() / zoom_, bottom = (offset_.y() + height()) / zoom_;
        const int count = static_cast<int>(sizes_.size());
        int page = 0;
        // Halves the range to find the first page whose bottom is not above the reach, which works
        // because page bottoms rise with the index. If there is none, page ends at count and the
        // loop below draws nothing.
        for (int high = count; page < high;) {
            const int mid = (page + high) / 2;
            if (pageBottom(mid) < top - margin)
                page = mid + 1;
            else
                high = mid;
        }
        const QRect reach = screen.adjusted(0, -PdfTile::kSide, 0, PdfTile::kSide);
        for (; page < count && pageTop(page) <= bottom + margin; ++page) {
            const QPoint origin(qRound(pageLeft(page) * zoom_ * dpr) - corner.x(),
                                qRound(pageTop(page) * zoom_ * dpr) - corner.y());
            paintPage(painter, page, origin, reach, scale, wanted);
        }
        // Those on the screen first.
        std::stable_partition(wanted.begin(), wanted.end(), [&](const PdfTile& tile) {
            // Rounded just as in the loop above, so a tile is judged where it is drawn; the stable
            // partition keeps page, row and column order within each group.
            const QPoint origin(qRound(pageLeft(tile.page) * zoom_ * dpr) - corner.x(),
                                qRound(pageTop(tile.page) * zoom_ * dpr) - corner.y());
            return tile.rect(sizes_[tile.page]).translated(origin).intersects(screen);
        });
        painter.restore();
    }
    paintThumbs(painter);
    // Repaints that lack the same tiles do not ask again. An empty list is sent too, once the last
    // missing tile has come.
    if (wanted != wished_) {
        wished_ = wanted;
        reader_->want(wanted);
    }
    evict();
}

void PdfPagesWidget::paintPage(QPainter& painter, int page, QPoint origin, QRect reach, double scale,
                               std::vector<PdfTile>& wanted) {
    const QSizeF points = sizes_[page];
    const QRect whole(origin, PdfTile::pageSize(points, scale));
    const QRect shown = whole.intersected(reach);
    if (shown.isEmpty()) return;
    painter.fillRect(whole.intersected(reach), Qt::white);
    // Tiles kept from another zoom stand in, scaled, until the sharp ones come.
    const auto from = kept_.lower_bound(PdfTile{page, -1, 0, 0});
    const auto to = kept_.lower_bound(PdfTile{page + 1, -1, 0, 0});
    for (auto it = from; it != to; ++it) {
        if (it->first.scale == scale) continue;
        // A tile drawn at scale 2 and shown at scale 3 grows by 1.5, in its place on the page as
        // in its size.
        const double ratio = scale / it->first.scale;
        const QRectF part = QRectF(it->first.rect(points));
        const QRectF target(origin + part.topLeft() * ratio, part.size() * ratio);
        if (!target.intersects(reach)) continue;
        painter.drawImage(target, it->second.image);
    }
    // In the page's own pixels, never negative, so the divisions round down. right() and bottom()
    // name the last pixel inside, so a page that ends on a tile's edge asks for no tile beyond it.
    const QRect local = shown.translated(-origin);
    const int firstColumn = local.left() / PdfTile::kSide, lastColumn = local.right() / PdfTile::kSide;
    const int firstRow = local.top() / PdfTile::kSide, lastRow = local.bottom() / PdfTile::kSide;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const PdfTile tile{page, scale, column, row};
            auto it = kept_.find(tile);
            if (it == kept_.end()) {
                wanted.push_back(tile);
                continue;
            }
            // The stamp that keeps evict from dropping a tile this paint has used.
            it->second.used = paints_;
            painter.drawImage(origin + tile.rect(points).topLeft(), it->second.image);
        }
    }
}

void PdfPagesWidget::paintThumbs(QPainter& painter) {
    if (!thumbShown_ || sizes_.empty()) return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kThumbColour);
    const double thick = kThumbWidth * unit_, inset = kThumbInset * unit_, least = kLeastThumb * unit_;
    // Pages not yet measured are taken to be as tall as the last one measured.
    const int unmeasured = std::max(0, pageCount_ - static_cast<int>(sizes_.size()));
    const double whole = (documentHeight() + unmeasured * (sizes_.back().height() * fit() + kGap)) * zoom_;
    auto thumb = [&](double track, double shown, double all, double at) {
        // With a track of 992, a view of 1000 and pages of 4000 in all, the thumb is 248 long. An
        // offset of 1500, half of the 3000 that can be scrolled, puts it at 372, half of the 744
        // left.
        const double length = std::clamp(track * shown / all, least, track);
        return std::pair{(track - length) * std::clamp(at / std::max(1.0, all - shown), 0.0, 1.0), length};
    };
    if (whole > height()) {
        const double track = height() - 2 * inset;
        const auto [y, length] = thumb(track, height(), whole, offset_.y());
        painter.drawRoundedRect(QRectF(width() - inset - thick, inset + y, thick, length), thick / 2,
                                thick / 2);
    }
    if (zoom_ > 1) {
        // Shorter by the other thumb's width and an inset, so the two do not meet in the corner.
        const double track = width() - 2 * inset - thick - inset;
        const auto [x, length] = thumb(track, width(), width() * zoom_, offset_.x());
        painter.drawRoundedRect(QRectF(inset + x, height() - inset - thick, length, thick), thick / 2,
                                thick / 2);
    }
}

void PdfPagesWidget::evict() {
    if (keptPixels_ <= kTileBudget) return;
    std::vector<std::map<PdfTile, Kept>::iterator> old;
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
        // Tiles used by this paint stay even over the budget; dropping them would only have them
        // asked for again.
        if (it->second.used != paints_) old.push_back(it);
    }
    std::sort(old.begin(), old.end(), [](auto a, auto b) { return a->second.used < b->second.used; });
    // Oldest first, until the budget is met; erasing from a std::map leaves the other iterators
    // valid.
    for (auto it : old) {
        if (keptPixels_ <= kTileBudget) break;
        keptPixels_ -= qint64(it->second.image.width()) * it->second.image.height();
        kept_.erase(it);
    }
}

}  // namespace platform
