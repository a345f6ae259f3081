#pragma once
// The relocation page (two trial-living houses, three photos each, with call and map buttons) and the
// club page (three local clubs, one photo each, with call and web buttons): one class over a row per
// page. Both carry their own texts in every language, scroll like the category lists and close through
// the pages' Return; markers a house's map button placed stay on the map.

#include <array>
#include <memory>
#include <vector>

#include "info/ColumnPage.h"

namespace guide {
class EntryCard;
}
namespace map {
class MapMarker;
}

namespace info {

enum class CardPageKind { DialogIjyuMc, DialogCircleMc };

class CardPage : public ColumnPage {
public:
    CardPage(CardPageKind kind, app::AppRoot& root);
    ~CardPage() override;

    CardPageKind kind() const { return kind_; }

    std::vector<std::shared_ptr<guide::EntryCard>> cards;  // list1, list2, ...
    std::vector<std::shared_ptr<map::MapMarker>> points;   // Point1, Point2 on the relocation page

    // The club records a101 to a307 of the club page: club n, field f (1 to 7).
    std::array<std::array<QString, 7>, 3> clubRecords;
    QString& a(int n, int f) { return clubRecords.at(n - 1).at(f - 1); }

    void Push(int n);
    void WebPush(int n);
    void Mark(int n);

protected:
    void setUp() override;

private:
    void writeHouses(unsigned table);
    void writeClubs(unsigned table);
    void bindButtons();
    void startScroller();

    CardPageKind kind_;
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
