#include "map/MapPicture.h"

#include "art/Palette.h"
#include "stage/Stage.h"

#include <QHash>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <limits>

namespace map {

namespace {

double deviceScale(const QPainter& p) {
    return std::sqrt(std::abs(p.deviceTransform().determinant()));
}

// Tiles are keyed by their scale, in steps fine enough that two scales of one key draw alike.
constexpr double kLevelsPerUnitScale = 4096;
double scaleOf(int level) {
    return level / kLevelsPerUnitScale;
}
// How far the zoom may drift during a gesture before the tiles are drawn again at the new scale.
constexpr double kHeldDriftLow = 0.6;
constexpr double kHeldDriftHigh = 1.7;

constexpr double kOverviewScale = 0.2;

// Calls `draw(stretch, lengthBefore)` for each stretch of `line` whose segments come within `area`, so
// that a tile strokes the few segments of the river or a long road that it shows, not the whole line. A
// stretch breaks only at a point outside the area, where its cap cannot reach in when the area has been
// widened by half the stroke; `lengthBefore`, the line's length up to the stretch, carries a dash
// pattern on across the break.
template <class Draw>
void forEachStretchWithin(const QPolygonF& line, const QRectF& area, QPolygonF& stretch, Draw&& draw) {
    stretch.clear();
    double along = 0, stretchStart = 0;
    for (qsizetype i = 0; i + 1 < line.size(); ++i) {
        const QPointF a = line[i], b = line[i + 1];
        const bool near = std::max(a.x(), b.x()) >= area.left() && std::min(a.x(), b.x()) <= area.right() &&
                          std::max(a.y(), b.y()) >= area.top() && std::min(a.y(), b.y()) <= area.bottom();
        if (near) {
            if (stretch.isEmpty()) {
                stretch.append(a);
                stretchStart = along;
            }
            stretch.append(b);
        } else if (!stretch.isEmpty()) {
            draw(stretch, stretchStart);
            stretch.clear();
        }
        along += QLineF(a, b).length();
    }
    if (!stretch.isEmpty()) draw(stretch, stretchStart);
}

}  // namespace

// How one kind of shape is drawn.
struct MapPicture::Style {
    enum class Draw { Fill, Stroke, Dots };
    Draw draw = Draw::Fill;
    QColor fill;
    QColor outline;  // invalid: none
    double outlineWidth = 1;
    QColor casing;  // strokes: drawn wider beneath the whole layer first
    double casingExtra = 0;
    QColor dashes;  // strokes: a dashed line drawn over the stroke, as on a railway
};

std::size_t MapPicture::TileKeyHash::operator()(const TileKey& k) const {
    return qHashMulti(0, k.level, k.column, k.row);
}

namespace {

using Draw = MapPicture::Style::Draw;

MapPicture::Style styleFor(const QString& kind, const PictureLayer& layer) {
    MapPicture::Style s;
    auto fill = [&](QColor c, QColor outline = QColor(), double w = 1) {
        s.draw = Draw::Fill;
        s.fill = c;
        s.outline = outline;
        s.outlineWidth = w;
    };
    auto stroke = [&](QColor c, QColor casing = QColor(), double extra = 0) {
        s.draw = Draw::Stroke;
        s.fill = c;
        s.casing = casing;
        s.casingExtra = extra;
    };
    if (kind == u"ground") {
        fill(QColor(0xF2, 0xEF, 0xE6));
    } else if (kind == u"field") {
        fill(QColor(0xE8, 0xEB, 0xC9), QColor(0xD8, 0xDB, 0xB0));
    } else if (kind == u"vineyard") {
        fill(QColor(0xE4, 0xE6, 0xC2), QColor(0xC9, 0xCC, 0x9E));
    } else if (kind == u"wood") {
        fill(QColor(0xA9, 0xCF, 0x9B));
    } else if (kind == u"park") {
        fill(QColor(0xC9, 0xE2, 0xB3), QColor(0xB3, 0xD2, 0x9A));
    } else if (kind == u"schoolground") {
        fill(QColor(0xEA, 0xDF, 0xC6), QColor(0xD6, 0xC8, 0xA8));
    } else if (kind == u"block") {
        fill(QColor(0xE9, 0xE3, 0xD4));
    } else if (kind == u"water") {
        fill(QColor(0xA6, 0xCF, 0xE8), QColor(0x8C, 0xBC, 0xDA), 1.5);
    } else if (kind == u"sand") {
        fill(QColor(0xEC, 0xE2, 0xC4));
    } else if (kind == u"river") {
        stroke(QColor(0xA6, 0xCF, 0xE8), QColor(0x8C, 0xBC, 0xDA), 3);
    } else if (kind == u"rail") {
        stroke(QColor(0x6B, 0x74, 0x80));
        s.dashes = QColor(0xFF, 0xFF, 0xFF);
    } else if (kind == u"platform") {
        fill(QColor(0xCF, 0xC9, 0xBC), QColor(0x9A, 0x93, 0x86));
    } else if (kind == u"footpath") {
        stroke(QColor(0xFF, 0xFF, 0xFF), QColor(0xD8, 0xCF, 0xBB), 1);
    } else if (kind == u"lane") {
        stroke(QColor(0xFF, 0xFF, 0xFF), QColor(0xD6, 0xCD, 0xB9), 2);
    } else if (kind == u"street") {
        stroke(QColor(0xFF, 0xFF, 0xFF), QColor(0xCF, 0xC5, 0xB0), 2.5);
    } else if (kind == u"mainroad") {
        stroke(QColor(0xFB, 0xD9, 0x8A), QColor(0xD9, 0xAE, 0x55), 3);
    } else if (kind == u"bridge") {
        fill(QColor(0xFF, 0xFF, 0xFF), QColor(0x8A, 0x93, 0x9D), 1.5);
    } else if (kind == u"building") {
        fill(QColor(0xD6, 0xCD, 0xBB), QColor(0xBF, 0xB3, 0x9C));
    } else if (kind == u"house") {
        fill(QColor(0xDD, 0xD4, 0xC2), QColor(0xC4, 0xB8, 0xA2));
    } else if (kind == u"landmarkbuilding") {
        fill(QColor(0xCC, 0xBF, 0xA6), QColor(0xA8, 0x99, 0x7E), 1.4);
    } else if (kind == u"vinerows") {
        stroke(QColor(0xA9, 0xBB, 0x78));
    } else if (kind == u"trees") {
        s.draw = Draw::Dots;
        s.fill = QColor(0x8F, 0xBF, 0x84);
        s.outline = QColor(0x79, 0xA8, 0x6E);
    } else {
        fill(QColor(0xE0, 0xDA, 0xCB));
    }
    if (layer.geometry == PictureLayer::Geometry::Lines && s.draw == Draw::Fill) s.draw = Draw::Stroke;
    return s;
}

}  // namespace

MapPicture::MapPicture(std::shared_ptr<const TownData> town) : town_(std::move(town)) {
    name = "MapImg";
    for (const auto& layer : town_->picture) styles_.push_back(styleFor(layer.kind, layer));
    buildIndex();
}

MapPicture::~MapPicture() = default;

void MapPicture::buildIndex() {
    const QRectF extent = town_->extent;
    columns_ = std::max(1, static_cast<int>(std::ceil(extent.width() / cellSize_)));
    rows_ = std::max(1, static_cast<int>(std::ceil(extent.height() / cellSize_)));
    cells_.assign(static_cast<std::size_t>(columns_ * rows_), {});
    for (std::size_t li = 0; li < town_->picture.size(); ++li) {
        const PictureLayer& layer = town_->picture[li];
        const double margin = layer.width / 2 + styles_[li].casingExtra + layer.radius + 1;
        auto add = [&](QRectF b, int shape) {
            b.adjust(-margin, -margin, margin, margin);
            const int index = static_cast<int>(items_.size());
            items_.push_back({b, static_cast<int>(li), shape});
            const int c0 =
                std::clamp(static_cast<int>((b.left() - extent.left()) / cellSize_), 0, columns_ - 1);
            const int c1 =
                std::clamp(static_cast<int>((b.right() - extent.left()) / cellSize_), 0, columns_ - 1);
            const int r0 = std::clamp(static_cast<int>((b.top() - extent.top()) / cellSize_), 0, rows_ - 1);
            const int r1 =
                std::clamp(static_cast<int>((b.bottom() - extent.top()) / cellSize_), 0, rows_ - 1);
            for (int r = r0; r <= r1; ++r) {
                for (int c = c0; c <= c1; ++c)
                    cells_[static_cast<std::size_t>(r * columns_ + c)].push_back(index);
            }
        };
        if (layer.geometry == PictureLayer::Geometry::Points) {
            // Each tree is its own item, so that a tile draws only its own trees.
            for (int i = 0; i < layer.points.size(); ++i) add(QRectF(layer.points[i], QSizeF(0, 0)), i);
        } else {
            for (std::size_t si = 0; si < layer.shapes.size(); ++si) {
                add(layer.shapes[si].boundingRect(), static_cast<int>(si));
            }
        }
    }
    seen_.assign(items_.size(), 0);
}

QRectF MapPicture::selfBounds() const {
    return town_->extent;
}

QRectF MapPicture::frame() const {
    return town_->frame;
}

bool MapPicture::selfContains(QPointF local) const {
    return town_->extent.contains(local);
}

void MapPicture::render(QPainter& p, const QRectF& mapRect, double scale, Detail detail) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.translate(-mapRect.topLeft());
    // The items whose cells the area touches, each once, in drawing order.
    const QRectF extent = town_->extent;
    // Past the extent lies the bare paper, whatever the lines and trees at its edge reach out to.
    if (!extent.contains(mapRect)) p.setClipRect(extent, Qt::IntersectClip);
    const int c0 =
        std::clamp(static_cast<int>((mapRect.left() - extent.left()) / cellSize_), 0, columns_ - 1);
    const int c1 =
        std::clamp(static_cast<int>((mapRect.right() - extent.left()) / cellSize_), 0, columns_ - 1);
    const int r0 = std::clamp(static_cast<int>((mapRect.top() - extent.top()) / cellSize_), 0, rows_ - 1);
    const int r1 = std::clamp(static_cast<int>((mapRect.bottom() - extent.top()) / cellSize_), 0, rows_ - 1);
    ++stamp_;
    std::vector<int> visible;
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            for (int i : cells_[static_cast<std::size_t>(r * columns_ + c)]) {
                if (seen_[static_cast<std::size_t>(i)] == stamp_) continue;
                seen_[static_cast<std::size_t>(i)] = stamp_;
                if (items_[static_cast<std::size_t>(i)].bounds.intersects(mapRect)) visible.push_back(i);
            }
        }
    }
    std::sort(visible.begin(), visible.end());

    // Layers in order; a stroked layer draws the casing of all its lines before their fill, so that
    // crossings merge.
    std::size_t at = 0;
    while (at < visible.size()) {
        const int li = items_[static_cast<std::size_t>(visible[at])].layer;
        std::size_t end = at;
        while (end < visible.size() && items_[static_cast<std::size_t>(visible[end])].layer == li) ++end;
        const PictureLayer& layer = town_->picture[static_cast<std::size_t>(li)];
        const Style& st = styles_[static_cast<std::size_t>(li)];
        auto forEach = [&](auto&& f) {
            for (std::size_t k = at; k < end; ++k) f(items_[static_cast<std::size_t>(visible[k])]);
        };
        switch (st.draw) {
            case Style::Draw::Fill: {
                p.setPen(st.outline.isValid() ? QPen(st.outline, st.outlineWidth / 1.0) : QPen(Qt::NoPen));
                p.setBrush(st.fill);
                forEach(
                    [&](const Item& it) { p.drawPolygon(layer.shapes[static_cast<std::size_t>(it.shape)]); });
                break;
            }
            case Style::Draw::Stroke: {
                p.setBrush(Qt::NoBrush);
                // A line shows in the area only where it comes within half its stroke, casing included;
                // two units more are to spare.
                const double reach = layer.width / 2 + st.casingExtra + 2;
                const QRectF near = mapRect.adjusted(-reach, -reach, reach, reach);
                auto strokeEach = [&](auto&& stroke) {
                    forEach([&](const Item& it) {
                        const QPolygonF& line = layer.shapes[static_cast<std::size_t>(it.shape)];
                        if (near.contains(it.bounds))
                            stroke(line, 0.0);
                        else
                            forEachStretchWithin(line, near, stretch_, stroke);
                    });
                };
                const auto plain = [&](const QPolygonF& line, double) { p.drawPolyline(line); };
                if (st.casing.isValid()) {
                    QPen casing(st.casing, layer.width + 2 * st.casingExtra, Qt::SolidLine, Qt::RoundCap,
                                Qt::RoundJoin);
                    p.setPen(casing);
                    strokeEach(plain);
                }
                QPen pen(st.fill, layer.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
                p.setPen(pen);
                strokeEach(plain);
                if (st.dashes.isValid()) {
                    const double dashWidth = layer.width * 0.45;
                    QPen dash(st.dashes, dashWidth, Qt::CustomDashLine, Qt::FlatCap, Qt::RoundJoin);
                    dash.setDashPattern({3, 3});
                    strokeEach([&](const QPolygonF& line, double lengthBefore) {
                        // The offset counts in pen widths, as the pattern does.
                        dash.setDashOffset(lengthBefore / dashWidth);
                        p.setPen(dash);
                        p.drawPolyline(line);
                    });
                }
                break;
            }
            case Style::Draw::Dots: {
                if (detail == Detail::Overview) break;
                p.setPen(st.outline.isValid() ? QPen(st.outline, 1) : QPen(Qt::NoPen));
                p.setBrush(st.fill);
                forEach([&](const Item& it) {
                    p.drawEllipse(layer.points[it.shape], layer.radius, layer.radius);
                });
                break;
            }
        }
        at = end;
    }
    drawFade(p, mapRect);
    p.restore();
}

void MapPicture::drawFade(QPainter& p, const QRectF& area) const {
    const QRectF f = town_->frame;
    const QRectF e = town_->extent;
    if (f.contains(area)) return;
    // The country fades out from the frame's edges to the extent's, easing in and out, into the paper
    // that lies around the picture; round at the corners.
    auto fade = [](QGradient& g) {
        constexpr int kStops = 10;
        for (int i = 0; i <= kStops; ++i) {
            const double t = static_cast<double>(i) / kStops;
            QColor c = art::kPage;
            c.setAlphaF(t * t * (3 - 2 * t));
            g.setColorAt(t, c);
        }
    };
    p.setPen(Qt::NoPen);
    // The fade is painted on a little past the extent, in the paper it has reached there: the pixels
    // that the extent's edge crosses at a zoom between whole pixels are then paper whole, not a faint
    // line of the country beneath.
    constexpr double k = 8;
    auto band = [&](const QRectF& r, QPointF from, QPointF to) {
        if (!r.intersects(area)) return;
        QLinearGradient g(from, to);
        fade(g);
        p.fillRect(r, g);
    };
    band(QRectF(QPointF(f.left(), e.top() - k), QPointF(f.right(), f.top())), {0, f.top()}, {0, e.top()});
    band(QRectF(QPointF(f.left(), f.bottom()), QPointF(f.right(), e.bottom() + k)), {0, f.bottom()},
         {0, e.bottom()});
    band(QRectF(QPointF(e.left() - k, f.top()), QPointF(f.left(), f.bottom())), {f.left(), 0}, {e.left(), 0});
    band(QRectF(QPointF(f.right(), f.top()), QPointF(e.right() + k, f.bottom())), {f.right(), 0},
         {e.right(), 0});
    auto corner = [&](QPointF at, QPointF far) {
        const QRectF r = QRectF(at, far).normalized();
        const QPointF past(far.x() < at.x() ? -k : k, far.y() < at.y() ? -k : k);
        const QRectF painted = QRectF(at, far + past).normalized();
        if (!painted.intersects(area) || r.isEmpty()) return;
        // A unit circle stretched to the margins, so that it meets both bands.
        QRadialGradient g(QPointF(0, 0), 1);
        fade(g);
        QBrush brush(g);
        brush.setTransform(QTransform::fromTranslate(at.x(), at.y()).scale(r.width(), r.height()));
        p.fillRect(painted, brush);
    };
    corner(f.topLeft(), e.topLeft());
    corner(f.topRight(), e.topRight());
    corner(f.bottomLeft(), e.bottomLeft());
    corner(f.bottomRight(), e.bottomRight());
}

const QImage& MapPicture::overview() const {
    if (overview_.isNull()) {
        const QRectF e = town_->extent;
        overview_ = QImage(QSize(static_cast<int>(std::ceil(e.width() * kOverviewScale)),
                                 static_cast<int>(std::ceil(e.height() * kOverviewScale))),
                           QImage::Format_RGB32);
        overview_.fill(art::kPage);
        QPainter p(&overview_);
        render(p, e, kOverviewScale, Detail::Overview);
    }
    return overview_;
}

const MapPicture::Tile* MapPicture::tile(const TileKey& key, bool mayDraw, int& budget) const {
    if (auto it = tiles_.find(key); it != tiles_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second.lru);
        return &it->second;
    }
    if (!mayDraw || budget <= 0) return nullptr;
    --budget;
    const double scale = scaleOf(key.level);
    const double side = kTilePixels / scale;
    const QPointF grid = town_->frame.topLeft();
    const QRectF area(grid.x() + key.column * side, grid.y() + key.row * side, side, side);
    QImage image(kTilePixels, kTilePixels, QImage::Format_RGB32);
    image.fill(art::kPage);
    {
        QPainter p(&image);
        render(p, area, scale);
    }
    if (tiles_.size() >= kMaxTiles) {
        tiles_.erase(lru_.back());
        lru_.pop_back();
    }
    lru_.push_front(key);
    auto [it, inserted] = tiles_.emplace(key, Tile{std::move(image), lru_.begin()});
    return &it->second;
}

void MapPicture::paintSelf(QPainter& painter) const {
    const double scale = deviceScale(painter);
    if (scale <= 0) return;
    // At rest the tiles are drawn at the device's exact scale, so that showing them is a plain copy. While
    // a zoom gesture lasts, the tiles of the scale it began at are shown scaled, until the zoom has
    // drifted far from it.
    const bool holding = stage() && stage()->holdCaches() && heldScale_ > 0 &&
                         scale / heldScale_ > kHeldDriftLow && scale / heldScale_ < kHeldDriftHigh;
    if (!holding) heldScale_ = scale;
    const double tileScale = heldScale_;
    const int level = static_cast<int>(std::llround(tileScale * kLevelsPerUnitScale));
    const double side = kTilePixels / tileScale;
    // The part of the map that the device shows.
    const QPaintDevice* device = painter.device();
    const double dpr = device ? device->devicePixelRatioF() : 1.0;
    const QRectF viewport(0, 0, device ? device->width() * dpr : 0, device ? device->height() * dpr : 0);
    bool invertible = false;
    const QTransform toDevice = painter.deviceTransform();
    const QTransform toMap = toDevice.inverted(&invertible);
    if (!invertible) return;
    QRectF visible = toMap.mapRect(viewport).intersected(town_->extent);
    if (painter.hasClipping()) visible = visible.intersected(painter.clipBoundingRect());
    if (visible.isEmpty()) return;

    const QRectF e = town_->extent;
    // The tiles' grid starts at the frame's corner and runs on, at negative rows and columns, over the
    // country around it.
    const QPointF grid = town_->frame.topLeft();
    const int c0 = static_cast<int>(std::floor((visible.left() - grid.x()) / side));
    const int c1 = static_cast<int>(std::floor((visible.right() - grid.x()) / side));
    const int r0 = static_cast<int>(std::floor((visible.top() - grid.y()) / side));
    const int r1 = static_cast<int>(std::floor((visible.bottom() - grid.y()) / side));
    const bool exact = !holding && toDevice.type() <= QTransform::TxScale;
    // Exact tiles stand on whole device pixels, one grid for all of them, so that they meet without seams.
    const QPointF origin = toDevice.map(grid);
    const QPointF base(std::round(origin.x()), std::round(origin.y()));
    int budget = unlimited_ ? std::numeric_limits<int>::max() : kTilesPerFrame;
    const QTransform world = painter.worldTransform();
    painter.save();
    // The last tiles of a row or column reach past the town's edge, where the picture ends.
    painter.setClipRect(e, Qt::IntersectClip);
    // The tiles this frame has, drawn now if the budget allows; where one is missing, the overview stands
    // in, in one piece beneath them all, and the next frame draws more tiles.
    std::vector<std::pair<QPoint, const Tile*>> shown;
    QRectF missing;
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            if (const Tile* t = tile({level, c, r}, true, budget)) {
                shown.emplace_back(QPoint(c, r), t);
            } else {
                missing |= QRectF(grid.x() + c * side, grid.y() + r * side, side, side);
            }
        }
    }
    if (!missing.isEmpty()) {
        missing = missing.intersected(e);
        const QRectF source((missing.left() - e.left()) * kOverviewScale,
                            (missing.top() - e.top()) * kOverviewScale, missing.width() * kOverviewScale,
                            missing.height() * kOverviewScale);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(missing, overview(), source);
    }
    // Tiles are copied, or while a zoom lasts scaled without smoothing, which keeps the painter on its
    // fast image paths.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const auto& [at, t] : shown) {
        if (exact) {
            painter.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr));
            painter.drawImage(base + QPointF(at.x() * kTilePixels, at.y() * kTilePixels), t->image);
            painter.setWorldTransform(world);
        } else {
            painter.drawImage(QRectF(grid.x() + at.x() * side, grid.y() + at.y() * side, side, side),
                              t->image);
        }
    }
    painter.restore();
    if (!missing.isEmpty()) const_cast<MapPicture*>(this)->invalidate();
}

}  // namespace map
