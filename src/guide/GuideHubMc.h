#pragma once
// The guide hub: the scrolling menu of categories, residents' pages, outside links and language buttons,
// inside which the pages open. It lives for the whole run. The app hands it a table from button to page
// factory, so that the hub knows no page; a button whose page is not in the table does nothing.

#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "app/Language.h"
#include "guide/RecordStore.h"
#include "stage/Clip.h"
#include "stage/Signal.h"

namespace stage {
class FlickScroller;
}
namespace app {
class AppRoot;
}

namespace guide {

class GuideBtnGroupe;
class CardList;
class EntryCard;

class GuideHubMc : public stage::Clip {
public:
    using PageFactory = std::function<stage::ClipPtr()>;

    explicit GuideHubMc(app::AppRoot& root);
    ~GuideHubMc() override;

    std::shared_ptr<stage::Clip> MaskMc;            // the hub's backdrop beneath the grid
    std::shared_ptr<GuideBtnGroupe> GuideBtnGroup;  // the scrolling button grid
    int CenterX = 0;                                // x and y of every page the hub opens
    static constexpr int AreaUp = -285;
    static constexpr int AreaUpOffSet = AreaUp + 1;
    static constexpr double MaskH = 832;
    static constexpr int FacterNum = static_cast<int>(MaskH) + AreaUp;  // 547
    static constexpr double rub = 1.235;
    std::unique_ptr<stage::FlickScroller> scroller;

    // Pages by the name of the button that opens them.
    std::map<QString, PageFactory> pages;
    // The records of the lists, which the categories' providers write and the list builders read.
    RecordStore records;

    // The list builders: each fills card n of a list page from record n of its kind and binds its buttons.
    // Texts and photo addresses are copied now, and so is the name that the tweet and mail send; the dial
    // link and the map fields are read from the store at each press. A card is built once.
    void makelist(CardList& dialog, int n);
    void winelist(CardList& dialog, int n);
    void makeHistorylist(CardList& dialog, int n);

    // The switch to the map that a card's map button makes: the map, its scale bar and the address line
    // shown; the hub, its Return, the hint strip and the pages' Returns hidden. The open page stays.
    void mappointFunc();
    // The all-shown message of the display language, written into a list's header.
    void AllMarkDsp(CardList& dialog);

    // Opens a page inside the hub: the pages' Return shown, then the page made and put at the hub's
    // origin on top.
    void openPage(const PageFactory& make);
    // The language buttons.
    void onJapanese() { switchLanguage(app::Lang::Japanese); }
    void onEnglish() { switchLanguage(app::Lang::English); }
    void onChainese() { switchLanguage(app::Lang::TraditionalChinese); }
    void onSimplifieChainese() { switchLanguage(app::Lang::SimplifiedChinese); }
    // The outside links.
    void onEventWebGuide();
    void onFacebookLink();
    void onMailTo();
    void onTweet();
    void onEvaluation();

protected:
    void setUp() override;

private:
    void switchLanguage(app::Lang lang);
    // Where a card's map button puts its marker and the map, read from the store at the press.
    struct MapJump {
        double markerX, markerY;
        QString label;
        double panX, panY;
    };
    // The card's map button: marker n of the page to the record's point with its label, the map shown
    // and moved to the record's pan position.
    void bindMapButton(CardList& dialog, EntryCard& card, int n, std::function<MapJump()> read);
    // The tweet and mail buttons, which send the entry's name.
    void bindShareButtons(EntryCard& card, const QString& entryName);
    void clickOf(const char* button, std::function<void()> action);

    app::AppRoot& root_;
    stage::Connections connections_;
};

}  // namespace guide
