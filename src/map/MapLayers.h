#pragma once
// The three layers of the town map: the container at the stage centre (MainContMc), the zoom layer
// inside it whose scale is the zoom (MainMc), and the map clip whose x and y are the pan position
// (map_box). Map point P shows at stage point (240 + z (X + P.x), 400 + z (Y + P.y)) for pan (X, Y)
// and zoom z. Everything the map shows comes from the town's description.

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/Language.h"
#include "stage/Clip.h"
#include "stage/DrawingCache.h"
#include "stage/Signal.h"

namespace stage {
class TextField;
class FlickScroller;
struct TextFormat;
struct GlowFilter;
}  // namespace stage

namespace map {

struct TownData;
struct DistrictRow;
class MapPicture;
class AddressDsp;

// The default view: map point (1415, 477), near the station, at the screen centre.
constexpr double kDefaultPanX = -1415;
constexpr double kDefaultPanY = -477;
// Where the current-position marker waits until positioning places it.
constexpr double kParkedMarkerX = -2432;
constexpr double kParkedMarkerY = -1530;

// The current-position marker: a drawn symbol without behaviour of its own.
class NowPointMc : public stage::Clip {
public:
    NowPointMc();
};

// One of the 39 label clips (landmarks, streets, direction signs): drawn art with the text field
// LandName_Tb.
class LabelClip : public stage::Clip {
public:
    enum class Kind { Landmark, Street, Sign };
    LabelClip(Kind kind, double rotation);
    Kind kind() const { return kind_; }
    stage::TextField& LandName_Tb() const { return *field_; }
    // Writes the text, plain or short HTML, and fits the art around it.
    void setLabel(const QString& text, bool html);

protected:
    void paintSelf(QPainter& painter) const override;
    QRectF selfBounds() const override;
    // The plate with its outline's outer half.
    QRectF selfPaintBounds() const override;

private:
    QRectF plate() const;
    void drawPlate(QPainter& painter) const;
    Kind kind_;
    std::shared_ptr<stage::TextField> field_;
    mutable stage::DrawingCache cache_;
};

class map_box : public stage::Clip {
public:
    explicit map_box(std::shared_ptr<const TownData> town);
    ~map_box() override;

    const TownData& town() const { return *town_; }

    // The label lists that the language packs rewrite, by key.
    std::map<QString, std::shared_ptr<stage::TextField>> txtFldList;   // river labels, "RName" + id
    std::map<QString, std::shared_ptr<stage::TextField>> townFldList;  // district labels, "TName" + id
    std::map<QString, std::shared_ptr<stage::TextField>> NameList;     // place labels, "PName" + id
    // The 39 label clips, 40 logo marks and 113 landmark sensors, by their member names.
    std::map<QString, std::shared_ptr<LabelClip>> labelClips;
    std::map<QString, std::shared_ptr<stage::Clip>> logoMarks;
    std::map<QString, std::shared_ptr<stage::Clip>> landmarkSensors;
    // The 36 district sensors, in the order of the district table, each holding its block or inner sensors.
    std::vector<std::shared_ptr<stage::Clip>> districtSensors;
    // The position pairs of the clips the set-up moves (Sc01X and Sc01Y are pair "Sc01").
    std::map<QString, std::pair<int, int>> positionPairs;
    std::shared_ptr<NowPointMc> nowPoint;
    std::vector<std::shared_ptr<stage::Clip>> FreeSpot;  // FreeSpot1 to FreeSpot12
    std::shared_ptr<MapPicture> MapImg;
    std::shared_ptr<stage::Clip> NaviMark;  // the legend and compass rose

    // The label makers: a text field centred on x with its top at y, filed under the kind's key.
    void TownName(double x, double y, const QString& html, const QString& id);
    void ReverName(double x, double y, const QString& html, const QString& id);
    void ObjectName(double x, double y, const QString& html, const QString& id);
    // The touch mark of a press.
    void onMarking(QPointF stagePos);

protected:
    void setUp() override;

private:
    void makeLabel(std::map<QString, std::shared_ptr<stage::TextField>>& list, const QString& key,
                   const stage::TextFormat& format, const stage::GlowFilter& glow, double x, double y,
                   const QString& html);
    std::shared_ptr<const TownData> town_;
    stage::Connections connections_;
};

class MainMc : public stage::Clip {
public:
    explicit MainMc(std::shared_ptr<const TownData> town);
    ~MainMc() override;
    std::shared_ptr<map::map_box> map_box;
    std::shared_ptr<stage::Clip> base_Mc;
    // The pan: drag and fling of map_box.
    std::unique_ptr<stage::FlickScroller> pan;
    double MapW = 0, MapH = 0;  // the map clip's size with everything in it, read at set-up
    double AreaWidth = 480;     // the view
    double AreaHeight = 800;
    double TPH = 60;  // the room left above the map's top edge at the top limit, under the top bar
    // Runs at each press of a drag; the app stops a positioning glide there, so that the finger wins.
    std::function<void()> onDragStart;

protected:
    void setUp() override;
};

class MainContMc : public stage::Clip {
public:
    explicit MainContMc(std::shared_ptr<const TownData> town);
    ~MainContMc() override;
    std::shared_ptr<map::MainMc> MainMc;
    map_box* Path7 = nullptr;  // the map clip whose sensors the address read-out tests

    // Set by the app before the set-up: where the read-out writes, and the display language.
    std::weak_ptr<AddressDsp> addressLine;
    std::function<app::Lang()> language;

    // The address read-out of the point under the pointer.
    void GetTownName(QPointF stagePos);
    // What the read-out finds at a stage point: the district and its block number (-1 where the district
    // has none), or nothing; `keepsLine` when the point is in a district's area but in none of its blocks.
    struct DistrictHit {
        const DistrictRow* district = nullptr;
        int block = -1;
        bool keepsLine = false;
    };
    DistrictHit districtAt(QPointF stagePos) const;
    // The address line for a district, a block (0: none) and a landmark text, composed for `lang`.
    static QString doDspTownName(app::Lang lang, const QString& tnjp, const QString& tnen,
                                 const QString& tnch, int block, const QString& lmn);

protected:
    void setUp() override;

private:
    stage::Connection readOut_;
};

}  // namespace map
