#pragma once
// The relocation page (two trial-living houses, three photos each, with call and map buttons) and the
// club page (three local clubs, one photo each, with call and web buttons): one class over a row per
// page. Both carry their own texts in every language, scroll like the category lists and close through
// the pages' Return; markers a house's map button placed stay on the map.

#include <array>
#include <memory>
#include <vector>

#include "info/InfoPage.h"

namespace guide {
class EntryCard;
class TitleBar;
}  // namespace guide
namespace map {
class MapMarker;
}
namespace stage {
class FlickScroller;
}

namespace info {

enum class CardPageKind { DialogIjyuMc, DialogCircleMc };

class CardPage : public InfoPage {
public:
    CardPage(CardPageKind kind, app::AppRoot& root);
    ~CardPage() override;

    CardPageKind kind() const { return kind_; }

    std::shared_ptr<stage::Clip> MaskMc;
    std::shared_ptr<guide::TitleBar> CloseBtn;
    std::shared_ptr<stage::TextField> GuideTameTb;
    std::shared_ptr<stage::Clip> McName;
    std::vector<std::shared_ptr<guide::EntryCard>> cards;  // list1, list2, ...
    std::vector<std::shared_ptr<map::MapMarker>> points;   // Point1, Point2 on the relocation page
    std::shared_ptr<stage::Clip> ListEnd;
    std::shared_ptr<stage::Clip> thumb_mc, base_mc;
    std::unique_ptr<stage::FlickScroller> scroller;
    int sukimaY = 0;
    int X03 = 0;

    // The club records a101 to a307 of the club page: club n, field f (1 to 7).
    std::array<std::array<QString, 7>, 3> clubRecords;
    QString& a(int n, int f) { return clubRecords.at(n - 1).at(f - 1); }

    static constexpr int AreaUp = -220;
    static constexpr int AreaUpOffSet = AreaUp + 1;
    static constexpr int AreaNum = -400;
    static constexpr int Oft = 245;
    static constexpr int scrollSetX = 228;
    static constexpr int scrollSetY = -222;
    static constexpr double rub = 1.215;
    int MaskH = 0;
    int FacterNum = 0;
    int AreaDown = 0;
    int AreaDownOffSet = 0;

    void Push(int n);
    void WebPush(int n);
    void Mark(int n);
    void SlideMove();
    void offGuide();

protected:
    void setUp() override;

private:
    void writeHouses(unsigned table);
    void writeClubs(unsigned table);
    void bindButtons();
    void startScroller();

    CardPageKind kind_;
    stage::Connections bindings_;
};

class DialogIjyuMc : public CardPage {
public:
    explicit DialogIjyuMc(app::AppRoot& root) : CardPage(CardPageKind::DialogIjyuMc, root) {}
};

class DialogCircleMc : public CardPage {
public:
    explicit DialogCircleMc(app::AppRoot& root) : CardPage(CardPageKind::DialogCircleMc, root) {}
};

}  // namespace info
