#pragma once
// The list screens of the guide's categories: a column of entry cards under the category's title bar,
// with a header strip that puts every entry on the map, an end mark, drag and fling with a scrollbar,
// one map marker per entry, and the close through the pages' Return button. One class serves the 25
// lists; a row of the table gives each its names, provider, title bar, markers and the few points in
// which it departs from the common form (a lower header, a fractional coasting step, the taverns'
// culling, the curry list's file request), and its form: entry cards, wine cards, or the three-photo
// cards of the historic sites and the sights.

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "directory/CategoryProvider.h"
#include "guide/CardList.h"
#include "guide/ListChrome.h"
#include "map/MapMarker.h"
#include "stage/FlickScroller.h"
#include "stage/Signal.h"

namespace app {
class AppRoot;
}
namespace stage {
class Shape;
class TextRequest;
}  // namespace stage
namespace guide {
class EntryCard;
}

namespace dialogs {

// Entry cards built one by one with a header above them; wine cards without header or markers; the
// three-photo cards of the sites, placed and added before they are filled.
enum class ListForm { Entries, Wines, Sites };

struct ListRow {
    const char* dialog;    // the screen's class name, DialogCoffeeMc
    const char* button;    // the hub button that opens it
    const char* handler;   // the hub's opener, onCoffeeGuide
    const char* provider;  // its provider's class, listCoffeeClass
    guide::TitleBarKind titleBar;
    map::MarkerStyle marker = map::MarkerStyle::Pointing;
    ListForm form = ListForm::Entries;
    int headerY = 10;
    stage::FlickScroller::Rounding rounding = stage::FlickScroller::Rounding::Ceil;
    unsigned culled = 0;  // cards 1 to this are shown only while they overlap the screen's area
    bool requestsCurryFile = false;
};

// The 25 lists, in the order of the hub's sections.
const std::vector<ListRow>& listRows();
const ListRow* listRow(const QString& dialog);

class CategoryListDialog : public guide::CardList {
public:
    CategoryListDialog(const ListRow& row, app::AppRoot& root);
    ~CategoryListDialog() override;

    const ListRow& row() const { return row_; }

    // --- Members that other code reaches by name -------------------------------------------------
    std::shared_ptr<stage::Clip> McName;  // the scrolling content
    int X03 = 0;
    int Y03 = 10;
    std::shared_ptr<guide::TitleBar> CloseBtn;  // CloseBtn1, CloseBtn2, ... by the title bar's class
    std::optional<directory::CategoryProvider> a;
    std::shared_ptr<stage::Shape> rectMask;
    std::shared_ptr<guide::listHeader> header;  // listTop
    std::shared_ptr<stage::Clip> MaskMc;
    std::vector<std::shared_ptr<guide::EntryCard>> cards;  // list1, list2, ...
    std::vector<std::shared_ptr<map::MapMarker>> points;   // Point1, Point2, ...
    unsigned liNum = 0;
    unsigned sukimaY = 0;  // the card pitch
    unsigned LTH = 0;      // the first card's y
    unsigned SKM = 40;
    std::shared_ptr<stage::Clip> ListEnd;
    std::shared_ptr<stage::Clip> thumb_mc;
    std::shared_ptr<stage::Clip> base_mc;
    std::unique_ptr<stage::FlickScroller> scroller;

    static constexpr int AreaUp = -220;
    static constexpr int AreaUpOffSet = AreaUp + 1;
    static constexpr int AreaNum = -500;
    static constexpr int MaskH = 950;
    static constexpr int FacterNum = MaskH + AreaNum;  // 450
    static constexpr int Oft = 245;
    static constexpr int scrollSetX = 228;
    static constexpr int scrollSetY = -222;
    static constexpr double rub = 1.215;
    int AreaDown = 0;
    int AreaDownOffSet = 0;

    // --- CardList -----------------------------------------------------------------------------------
    guide::EntryCard& list(int n) override;
    std::shared_ptr<map::MapMarker> Point(int n) override;
    guide::listHeader* listTop() override { return header.get(); }

    // --- Operations -----------------------------------------------------------------------------------
    // Places, fills and adds cards 1 to n.
    void boxInit(unsigned n);
    // Every entry's marker on the map, the screen staying on the list.
    void AllMarkUp();
    // Cards 1 to n shown where they overlap the screen's area, hidden elsewhere.
    void HitTestFnc(unsigned n);
    // The thumb for the content's position (and, in the taverns, the culling first).
    void SlideMove();
    void onAlpha5();
    void offAlpha5();
    // The close: the pages' Return hidden, its handlers unbound, the list gone; its markers stay.
    void offGuide();

protected:
    void setUp() override;

private:
    void setUpEntries();
    void setUpWines();
    void setUpSites();
    void addTitleBar();
    void callProvider();
    void setMask();
    void createCards();
    void createMarkers();
    void finishSetUp();
    void loaderInit();
    void followCulling();

    const ListRow& row_;
    app::AppRoot& root_;
    stage::Connections returnBindings_;
    stage::Connections bindings_;
    stage::Connection cullingFrames_;
};

}  // namespace dialogs
