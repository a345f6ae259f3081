#pragma once
// The map picture (MapImg): the town's streets, blocks, buildings, river, railway, parks, fields and
// woods, drawn from the town's vector description into tiles at the device's resolution. Around the map's
// frame the country runs on and fades out into the paper, in the tiles themselves, so that no zoom or pan
// shows an edge of the picture and the fade costs a frame nothing. Tiles are kept
// in a bounded cache, so a pan costs little more than copying them; tiles not drawn yet show a coarse
// overview of the whole map until they are, a few per frame. Plain graphics: a touch on it goes to the
// map clip.

#include <QImage>
#include <QPolygonF>
#include <QRectF>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "map/TownData.h"
#include "stage/Clip.h"

namespace map {

class MapPicture : public stage::Clip {
public:
    static constexpr int kTilePixels = 256;
    static constexpr std::size_t kMaxTiles = 112;
    // Tiles drawn per frame at most; the rest show the overview until the next frames.
    static constexpr int kTilesPerFrame = 4;

    explicit MapPicture(std::shared_ptr<const TownData> town);
    ~MapPicture() override;

    bool interactive() const override { return false; }
    // The map's own area, without the country that fades out around it: what the pan measures.
    QRectF frame() const;
    std::size_t cachedTiles() const { return tiles_.size(); }
    // Draws every tile that the visible area needs now, without a budget (for the benchmark and tests).
    void setUnlimitedTileBudget(bool on) { unlimited_ = on; }

    // Draws the map area `mapRect` at `scale` device pixels a unit into `target`, as a tile is drawn. The
    // overview, which stands in for tiles for a frame or two, leaves out the trees: their woods' green
    // shows in their place, at a fraction of the cost.
    enum class Detail { Full, Overview };
    void render(QPainter& p, const QRectF& mapRect, double scale, Detail detail = Detail::Full) const;

    // How one kind of shape is drawn.
    struct Style;

protected:
    void paintSelf(QPainter& painter) const override;
    QRectF selfBounds() const override;
    bool selfContains(QPointF local) const override;

private:
    struct Item {
        QRectF bounds;
        int layer = 0;
        int shape = 0;  // index into the layer's shapes, or -1 for a layer of points
    };
    struct TileKey {
        int level, column, row;
        bool operator==(const TileKey& o) const = default;
    };
    struct TileKeyHash {
        std::size_t operator()(const TileKey& k) const;
    };
    struct Tile {
        QImage image;
        std::list<TileKey>::iterator lru;
    };

    void buildIndex();
    void drawFade(QPainter& p, const QRectF& area) const;
    const QImage& overview() const;
    const Tile* tile(const TileKey& key, bool mayDraw, int& budget) const;

    std::shared_ptr<const TownData> town_;
    std::vector<Style> styles_;
    std::vector<Item> items_;
    // Items by grid cell, in drawing order.
    double cellSize_ = 256;
    int columns_ = 0, rows_ = 0;
    std::vector<std::vector<int>> cells_;
    mutable std::vector<unsigned> seen_;
    mutable unsigned stamp_ = 0;
    mutable QPolygonF stretch_;  // the part of a line that render strokes, kept to spare allocations
    mutable std::unordered_map<TileKey, Tile, TileKeyHash> tiles_;
    mutable std::list<TileKey> lru_;
    mutable QImage overview_;
    mutable double heldScale_ = 0;  // the scale the tiles on show were drawn at
    bool unlimited_ = false;
};

}  // namespace map
