/*
 * Builds and runs a scrolling list of guide entries, one class serving the whole table of
 * categories. A row of listRows says which provider, title bar, marker, card form and scrolling a
 * dialog has. setUp takes one of three paths by form, and each calls the provider, makes and fills
 * the cards, and ends in finishSetUp, which measures the list and starts the scroller. The hub
 * fills the cards and holds the records that the map markers are placed from. The return button
 * belongs to the root, so offGuide must cut the dialog's connections when the list closes.
 */
#include "dialogs/CategoryListDialog.h"

#include <algorithm>
#include <cmath>

#include "app/AppRoot.h"
#include "app/MainButton.h"
#include "dialogs/ListParts.h"
#include "guide/EntryCard.h"
#include "guide/GuideBtnGroupe.h"
#include "guide/GuideHubMc.h"
#include "map/MapLayers.h"
#include "stage/Shape.h"
#include "stage/Stage.h"
#include "stage/SvgPicture.h"
#include "stage/TextField.h"
#include "stage/services/Trace.h"
#include "stage/services/WebClient.h"

namespace dialogs {

namespace {

using T = guide::TitleBarKind;
using F = ListForm;
using R = stage::FlickScroller::Rounding;
constexpr auto kShelter = map::MarkerStyle::ShelterPointMc;
constexpr auto kPin = map::MarkerStyle::Pointing;

constexpr QPointF kContentAt(-240, -260);
constexpr QPointF kTitleAt(0, -302);
const QString kCurryFile = QStringLiteral("/vrel_alpha/zelk/xml_date/curryData.xml");

// The switch has no default, so that a compiler can warn when a new kind is left without a name;
// CloseMc breaks out to the plain name below.
const char* titleBarMember(T kind) {
    switch (kind) {
        case T::closeBtn1:
            return "CloseBtn1";
        case T::closeBtn2:
            return "CloseBtn2";
        case T::closeBtn3:
            return "CloseBtn3";
        case T::closeBtn4:
            return "CloseBtn4";
        case T::closeBtn6:
            return "CloseBtn6";
        case T::closeBtn7:
            return "CloseBtn7";
        case T::CloseMc:
            break;
    }
    return "CloseBtn";
}

// Drops the fraction, so 116.8 gives 116. Negative values become 0, because converting them
// straight to unsigned would be undefined.
unsigned cut(double v) {
    return v <= 0 ? 0U : static_cast<unsigned>(v);
}

}  // namespace

// Built once, at the first call, and not changed afterwards, so pointers and references to its
// rows stay valid. A row that stops early takes the defaults of ListRow for the rest.
const std::vector<ListRow>& listRows() {
    static const std::vector<ListRow> rows = {
        {"DialogHistoryMc", "History_view_btn", "onHistoryGuide", "listHistoryClass", T::closeBtn1, kPin,
         F::Sites},
        {"DialogTourismMc", "Tourism_view_btn", "onTourismGuide", "listTourismClass", T::closeBtn1, kPin,
         F::Sites},
        {"DialogWineMc", "Wine_view_btn", "onWineGuide", "listWineClass", T::closeBtn2, kPin, F::Wines},
        {"DialogRestMc", "eat_view_btn", "onEatGuide", "listRestaurantClass", T::closeBtn2, kPin, F::Entries,
         20, R::FourDecimals},
        {"DialogCurryMc", "curry_view_btn", "onCurryGuide", "listCurryClass", T::closeBtn2, kPin, F::Entries,
         10, R::Ceil, 0, true},
        {"DialogTavernMc", "Tavern_veiw_btn", "onTavernGuide", "listTavernClass", T::closeBtn2, kPin,
         F::Entries, 10, R::Ceil, 15},
        {"DialogBarMc", "bar_view_btn", "onBarGuide", "listDrinkClass", T::closeBtn2},
        {"DialogGirlsSelectMc", "GirlsSelect_view_btn", "onGirlsSelectGuide", "listGirlsSelectClass",
         T::closeBtn2},
        {"DialogIceCrearmMc", "IceCrearm_view_btn", "onIceCrearmGuide", "listIceCrearmClass", T::closeBtn2},
        {"DialogNoodleMc", "Noodle_view_btn", "onNoodleGuide", "listNoodleClass", T::closeBtn2},
        {"DialogCoffeeMc", "Coffee_view_btn", "onCoffeeGuide", "listCoffeeClass", T::closeBtn2},
        {"DialogDeliveryMc", "Pizza_view_btn", "onPizzaGuide", "listDeliveryClass", T::closeBtn2},
        {"DialogSushiMc", "Sushi_view_btn", "onSushiGuide", "listSushiClass", T::closeBtn2, kPin, F::Entries,
         20, R::FourDecimals},
        {"DialogHotelMc", "hotel_view_btn", "onHotelGuide", "listHotelClass", T::closeBtn3},
        {"DialogPensionMc", "Pension_view_btn", "onPensionGuide", "listPensionClass", T::closeBtn3},
        {"DialogRentMc", "Rental_view_btn", "onRentalGuide", "listRentalClass", T::closeBtn4},
        {"DialogActivityMc", "Activity_view_btn", "onActivityGuide", "listActivityClass", T::closeBtn4},
        {"DialogSpaMc", "spa_view_btn", "onSpaGuide", "listSpaClass", T::closeBtn4},
        {"DialogPublicMc", "Public_view_btn", "onPublicGuide", "listPublicClass", T::closeBtn6},
        {"DialogHosMc", "Hospital_view_btn", "onHosGuide", "listHosClass", T::closeBtn6},
        {"DialogDentalMc", "Dental_view_btn", "onDentalGuide", "listDentalClass", T::closeBtn6, kShelter},
        {"DialogTaxiMc", "taxi_view_btn", "onTaxiGuide", "listTaxiClass", T::closeBtn6},
        {"DialogBankMc", "Bank_veiw_btn", "onBankGuide", "listBankClass", T::closeBtn6},
        {"DialogShelterMc", "shelter_view_btn", "onShelterGuide", "listShelterClass", T::closeBtn6, kShelter,
         F::Entries, 20},
        {"DialogBooksMc", "Books_view_btn", "onBooksGuide", "listBooksClass", T::closeBtn6},
    };
    return rows;
}

// Compares the dialog name exactly, including case. An unknown name gives null, which the caller
// has to check.
const ListRow* listRow(const QString& dialog) {
    for (const ListRow& r : listRows()) {
        if (dialog == QLatin1String(r.dialog)) return &r;
    }
    return nullptr;
}

// Builds what needs neither the provider nor the stage; the rest waits for setUp.
CategoryListDialog::CategoryListDialog(const ListRow& row, app::AppRoot& root) : row_(row), root_(root) {
    name = row.dialog;
    // The dialog's own art, lowest: the ground that hides the hub, and the backdrop that takes the
    // touches the cards miss.
    addChild(makePageGround());
    MaskMc = makeBackdrop();
    addChild(MaskMc);
}

CategoryListDialog::~CategoryListDialog() = default;

// Counts from 1, as the card names do: list(1) is cards[0]. A number outside the list, 0 included,
// makes at() throw.
guide::EntryCard& CategoryListDialog::list(int n) {
    return *cards.at(static_cast<std::size_t>(n - 1));
}

// Also counts from 1, but answers null outside the range. A wine list makes no markers, so there
// every number gives null.
std::shared_ptr<map::MapMarker> CategoryListDialog::Point(int n) {
    if (n < 1 || static_cast<std::size_t>(n) > points.size()) return nullptr;
    return points[static_cast<std::size_t>(n - 1)];
}

void CategoryListDialog::setUp() {
    if (row_.requestsCurryFile) loaderInit();
    switch (row_.form) {
        case ListForm::Entries:
            setUpEntries();
            break;
        case ListForm::Wines:
            setUpWines();
            break;
        case ListForm::Sites:
            setUpSites();
            break;
    }
}

// Must run before callProvider, which hands the bar's text field to the provider.
void CategoryListDialog::addTitleBar() {
    CloseBtn = std::make_shared<guide::TitleBar>(row_.titleBar);
    CloseBtn->name = titleBarMember(row_.titleBar);
    CloseBtn->setPos(kTitleAt);
    addChild(CloseBtn);
}

// Settles liNum, on which the number of cards and markers and the length of the list depend, so it
// must run before createCards and createMarkers. For an unknown provider it returns with liNum as
// it stood.
void CategoryListDialog::callProvider() {
    const directory::ProviderRow* provider = directory::providerRow(QLatin1String(row_.provider));
    if (!provider) return;
    // A fresh provider for each opening, called once with the language of the moment.
    a.emplace(*provider, root_.directoryData(), root_.imageBase());
    a->list(static_cast<int>(app::codeOf(root_.Language())), *root_.GuideHub, *CloseBtn->GuideTameTb);
    liNum = static_cast<unsigned>(provider->count);
}

void CategoryListDialog::setMask() {
    // Not on the display tree, so taken in stage units: it cuts the list only off the stage.
    rectMask = stage::Shape::rect(QRectF(0, 0, 640, 800), Qt::black);
    McName->setMask(rectMask);
}

// Appends to cards, so it must run once for a dialog. The cards get no place, content or parent
// here; boxInit or setUpSites gives them these.
void CategoryListDialog::createCards() {
    auto& web = root_.services().web;
    for (unsigned i = 1; i <= liNum; ++i) {
        std::shared_ptr<guide::EntryCard> card;
        switch (row_.form) {
            case ListForm::Entries:
                card = std::make_shared<guide::GuideInfoMc>(web);
                break;
            case ListForm::Wines:
                card = std::make_shared<guide::GuideInfo5Mc>(web);
                break;
            case ListForm::Sites:
                card = std::make_shared<guide::GuideInfo4Mc>(web);
                break;
        }
        card->name = "list" + std::to_string(i);
        cards.push_back(std::move(card));
    }
}

// The markers are made along with the list but stay out of the display until AllMarkUp puts them
// into the map box.
void CategoryListDialog::createMarkers() {
    for (unsigned i = 1; i <= liNum; ++i) {
        std::shared_ptr<map::MapMarker> marker;
        if (row_.marker == map::MarkerStyle::ShelterPointMc)
            marker = std::make_shared<map::ShelterPointMc>();
        else
            marker = std::make_shared<map::Pointing>();
        marker->name = "Point" + std::to_string(i);
        points.push_back(std::move(marker));
    }
}

// Lays the column out from the header's height. With a header 50 high, cards 180 high and 5
// entries, sukimaY is 200 and LTH is 90: card 1 stands at 90, card 3 at 490, and ListEnd at 50 +
// 40 + 1000 = 1090, where a sixth card would begin.
void CategoryListDialog::setUpEntries() {
    McName = stage::make<stage::Clip>("McName");
    McName->setPos(kContentAt);
    addChild(McName);
    X03 = 0;
    // Moves the header alone: the cards are placed from its height, not from its y.
    Y03 = row_.headerY;
    addTitleBar();
    callProvider();
    setMask();
    header = std::make_shared<guide::listHeader>([this] { return root_.Language(); });
    header->setPos(X03, Y03);
    McName->addChild(header);
    // Sized for more than catching touches: HitTestFnc shows or hides the cards by whether they
    // meet this rectangle.
    MaskMc->setPos(0, 0);
    MaskMc->setWidth(580);
    MaskMc->setHeight(MaskH);
    createCards();
    createMarkers();
    const double headerHeight = header->height();
    // The first card, not yet filled, gives the step for all of them, with 20 units of gap. An
    // empty list has no front card to ask, hence the 0.
    sukimaY = cards.empty() ? 0 : cut(cards.front()->height() + 20);
    LTH = cut(headerHeight + 40);
    SKM = 40;
    boxInit(liNum);
    ListEnd = std::make_shared<GoTo>();
    ListEnd->setPos(X03, headerHeight + SKM + static_cast<double>(sukimaY) * liNum);
    McName->addChild(ListEnd);
    bindings_ += header->pressed.connect([this](stage::PointerEvent&) { AllMarkUp(); });
    // The list is drawn above its title bar, so that it passes over the bar when scrolled up.
    addChild(McName);
    finishSetUp();
}

// Like setUpEntries, but without header and markers, so the first card stands at 0. With 5 cards
// at a step of 200, ListEnd stands at 1 + 40 + 1000 = 1041.
void CategoryListDialog::setUpWines() {
    McName = stage::make<stage::Clip>("McName");
    McName->setPos(kContentAt);
    addChild(McName);
    X03 = 0;
    addTitleBar();
    callProvider();
    setMask();
    MaskMc->setPos(0, 0);
    MaskMc->setWidth(580);
    MaskMc->setHeight(MaskH);
    createCards();
    sukimaY = cards.empty() ? 0 : cut(cards.front()->height() + 20);
    LTH = 0;
    SKM = 40;
    boxInit(liNum);
    // Where a header's height would stand, the wine list has the constant 1.
    ListEnd = std::make_shared<GoTo>();
    ListEnd->setPos(X03, 1 + SKM + static_cast<double>(sukimaY) * liNum);
    McName->addChild(ListEnd);
    // Adding it again moves it above the title bar, as in setUpEntries.
    addChild(McName);
    finishSetUp();
}

// The plain column: no header and no offset, so a step of 200 puts the cards at 0, 200, 400 and
// ListEnd right after the last step.
void CategoryListDialog::setUpSites() {
    McName = stage::make<stage::Clip>("McName");
    McName->setPos(kContentAt);
    addChild(McName);
    addTitleBar();
    MaskMc->setPos(0, 0);
    MaskMc->setWidth(580);
    MaskMc->setHeight(MaskH);
    callProvider();
    setMask();
    createMarkers();
    createCards();
    sukimaY = cards.empty() ? 0 : cut(cards.front()->height() + 20);
    for (unsigned i = 0; i < cards.size(); ++i) cards[i]->setPos(X03, static_cast<double>(sukimaY) * i);
    ListEnd = std::make_shared<GoTo>();
    ListEnd->setPos(X03, static_cast<double>(sukimaY) * liNum);
    McName->addChild(ListEnd);
    for (auto& card : cards) McName->addChild(card);
    // Filled after they were added: their set-ups, which start the photo loads, run after this one.
    for (unsigned i = 1; i <= liNum; ++i) root_.GuideHub->makeHistorylist(*this, static_cast<int>(i));
    addChild(McName);
    finishSetUp();
}

// Places, fills and adds cards 1 to n, never more than were made. It relies on X03, LTH and
// sukimaY, which the caller must have set. Card 1 stands at LTH itself.
void CategoryListDialog::boxInit(unsigned n) {
    for (unsigned i = 1; i <= n && i <= cards.size(); ++i) {
        auto& card = cards[i - 1];
        card->setPos(X03, LTH + static_cast<double>(sukimaY) * (i - 1));
        if (row_.form == ListForm::Wines)
            root_.GuideHub->winelist(*this, static_cast<int>(i));
        else
            root_.GuideHub->makelist(*this, static_cast<int>(i));
        McName->addChild(card);
    }
}

// Runs last in each set-up, when the cards are filled and in McName, because the scroll limits
// come from its height. The dialog must be on the stage by then, since stage() is dereferenced.
void CategoryListDialog::finishSetUp() {
    // The bottom limit comes from the content as it stands now, cards filled but not yet laid out.
    AreaDown = static_cast<int>(std::trunc(-(McName->height() - FacterNum)));
    // The rest position lies one unit inside the limit. Were FacterNum 500 and the list 2000.5
    // high, AreaDown would be -1500 and this -1499.
    AreaDownOffSet = AreaDown + 1;
    // Laid after the measure: it reaches up past a header to the column's origin, which the limits do
    // not count. A list let go past its top rests lower than it opened, and the band that then lies
    // between it and its title bar drags it too; clear, so that the bar shows whole at the opening.
    groundColumn(*McName, 0, AreaUpOffSet - kContentAt.y());
    stage::FlickScroller::Settings s;
    s.y = {true, AreaDown, AreaUp, AreaDownOffSet, AreaUpOffSet};
    s.rub = rub;
    s.form = stage::FlickScroller::Form::Dialog;
    s.rounding = row_.rounding;
    s.limitChain = stage::FlickScroller::LimitChain::PerAxis;
    // Showing the bar also starts followCulling, so the culled cards are followed from the moment
    // the scroller reports movement this way.
    s.showScrollbar = [this] {
        thumb_mc->show();
        base_mc->show();
        followCulling();
    };
    s.updateScrollbar = [this] { SlideMove(); };
    s.hideScrollbar = [this] {
        thumb_mc->hide();
        base_mc->hide();
    };
    thumb_mc = std::make_shared<ListScroll_mc>();
    thumb_mc->setPos(scrollSetX, scrollSetY);
    addChild(thumb_mc);
    base_mc = std::make_shared<scroll_base_mc>();
    base_mc->setPos(scrollSetX, scrollSetY);
    addChild(base_mc);
    // Both stay hidden until the scroller calls showScrollbar.
    thumb_mc->hide();
    base_mc->hide();
    // Made after the thumb and its track, because the callbacks in the settings use both.
    scroller = std::make_unique<stage::FlickScroller>(*stage(), McName, s);

    // The button outlives this dialog, and the handlers capture this. Their connections are
    // therefore kept apart in returnBindings_, which offGuide clears.
    auto& back = *root_.listCloseMc;
    returnBindings_ += back.rollOver.connect([this](stage::PointerEvent&) { onAlpha5(); });
    returnBindings_ += back.rollOut.connect([this](stage::PointerEvent&) { offAlpha5(); });
    returnBindings_ += back.released.connect([this](stage::PointerEvent&) { offGuide(); });
}

// Puts the whole list on the map. The hub's records are read at the press, not at set-up, so they
// must still be those of this list. It needs a marker for each entry, or points.at throws; the
// wine list, which has none, does not connect to it.
void CategoryListDialog::AllMarkUp() {
    root_.GuideHub->AllMarkDsp(*this);
    auto& box = root_.mapBox();
    for (unsigned i = 1; i <= liNum; ++i) {
        const guide::EntryRecord& r = root_.GuideHub->records.a(static_cast<int>(i));
        auto& marker = points.at(i - 1);
        marker->setPos(r.markerX, r.markerY);
        marker->setLabel(r.markerLabel);
        box.addChild(marker);
    }
    root_.mapDispOn();
}

// Tests the first n cards and leaves later ones as they are. With n at 20, a list of 12 has all 12
// tested, while in a list of 30 cards 21 to 30 keep their visibility.
void CategoryListDialog::HitTestFnc(unsigned n) {
    for (unsigned i = 1; i <= n && i <= cards.size(); ++i)
        cards[i - 1]->setVisible(MaskMc->hitTestObject(*cards[i - 1]));
}

void CategoryListDialog::SlideMove() {
    if (row_.culled) HitTestFnc(row_.culled);
    // The thumb runs down its track as the list runs from its top rest to its bottom rest.
    const double span = AreaUpOffSet - AreaDownOffSet;
    // A list too short to scroll has no span and leaves the thumb at the top. The clamp holds the
    // thumb on its track while the list is pulled past a rest. With rests at 10 and -990 and the
    // list at -240, the share is 250 / 1000 = 0.25.
    const double percentY = span > 0 ? std::clamp((AreaUpOffSet - McName->y()) / span, 0.0, 1.0) : 0.0;
    const double f = std::floor(percentY * 10000) / 10000;
    // Less the thumb's own height, so that its lower edge stops at the track's end: a track of 400
    // and a thumb of 100 leave 300, and a share of 0.25 gives 75 before Oft is taken off.
    const double rangeH = base_mc->height() - thumb_mc->height();
    thumb_mc->setY(rangeH * f - Oft);
}

void CategoryListDialog::followCulling() {
    // A card that is on the screen is always shown: while the list moves, whether by the finger, a coast
    // or a spring-back, the culled cards are tested at each frame it has moved, and once more when it
    // comes to rest.
    if (!row_.culled || cullingFrames_.connected()) return;
    // The connected() test above keeps a second call from adding a second handler while one runs.
    // lastY lives in the lambda and starts at the present place, so a frame without movement is
    // not taken for a shift.
    cullingFrames_ = stage()->enterFrame.connect([this, lastY = McName->y()]() mutable {
        const bool shifted = McName->y() != lastY;
        lastY = McName->y();
        if (shifted) {
            HitTestFnc(row_.culled);
            return;
        }
        // A list that is held still under the finger, or is between two steps of a coast, has not
        // come to rest; the handler stays for the next frame.
        if (scroller->dragging() || scroller->gliding() || scroller->springingBack()) return;
        HitTestFnc(row_.culled);
        // Stands last because the handler is ending its own connection, and the lambda with its
        // lastY may go with it.
        cullingFrames_.disconnect();
    });
}

void CategoryListDialog::onAlpha5() {
    root_.listCloseMc->glow().show();
}

void CategoryListDialog::offAlpha5() {
    root_.listCloseMc->glow().hide();
}

// Gives the screen back to the hub. It runs from the released handler that returnBindings_ itself
// holds, and leaving the parent may drop the last owner of this dialog, so removeFromParent stands
// last. The frame handler is cut as well, since the stage goes on without the list. Markers
// already put into the map box are not taken out here.
void CategoryListDialog::offGuide() {
    root_.listUse = false;
    root_.listCloseMc->hide();
    root_.listCloseMc->glow().hide();
    root_.GuideHub->MaskMc->show();
    root_.GuideHub->GuideBtnGroup->show();
    returnBindings_.clear();
    cullingFrames_.disconnect();
    removeFromParent();
}

namespace {

// The curry list's own file. Nothing of the reply is used; the app holds the request, not the list, so
// that it runs to its end even after the list has closed, and then lets itself go. Its handlers touch
// nothing of the list.
class CurryListFile final : public std::enable_shared_from_this<CurryListFile> {
public:
    // held is kept by reference and must outlive this object. xmlUrl is copied from wordXmlAdress,
    // which works because that member is declared, and so initialised, first.
    CurryListFile(const app::Services& services, std::vector<std::shared_ptr<void>>& held)
        : wordXmlAdress(services.webAddress(kCurryFile)),
          xmlUrl(wordXmlAdress),
          web_(services.web),
          held_(held) {}

    void loaderInit() {
        // Makes the object its own keeper before the request starts. It must already belong to a
        // shared_ptr, or shared_from_this throws.
        held_.push_back(shared_from_this());
        my_loader = web_.getText(xmlUrl);
        handlers_ += my_loader->opened.connect([this] { URLLoaderOpenFunc05(); });
        handlers_ += my_loader->progress.connect(
            [this](qint64 loaded, qint64 total) { URLLoaderProgressFunc05(loaded, total); });
        handlers_ += my_loader->ioError.connect([this](const QString&) { URLLoaderIOErrorFunc05(); });
        handlers_ +=
            my_loader->securityError.connect([this](const QString&) { URLLoaderSecurityErrorFunc05(); });
        handlers_ += my_loader->completed.connect([this](const QString&) { URLLoaderCompleteFunc05(); });
    }

private:
    void URLLoaderOpenFunc05() { qCDebug(stage::trace) << "curry list file: opened"; }
    void URLLoaderProgressFunc05(qint64 loaded, qint64 total) {
        qCDebug(stage::trace) << "curry list file:" << loaded << "of" << total << "bytes";
    }
    void URLLoaderIOErrorFunc05() { end("input-output error"); }
    void URLLoaderSecurityErrorFunc05() { end("security error"); }
    // Success and both errors go through end, so whichever comes releases the request; opening and
    // progress leave it held.
    void URLLoaderCompleteFunc05() { end("loaded"); }

    // The last thing a handler does: this object may go with it.
    void end(const char* what) {
        qCDebug(stage::trace) << "curry list file:" << what;
        // Compares addresses, so other requests in the same list stay. Erasing the entry can
        // destroy this object with its request and connections, so no member may be used
        // afterwards.
        std::erase_if(held_, [this](const std::shared_ptr<void>& p) { return p.get() == this; });
    }

    const QUrl wordXmlAdress;
    const QUrl xmlUrl;
    std::shared_ptr<stage::TextRequest> my_loader;
    stage::WebClient& web_;
    std::vector<std::shared_ptr<void>>& held_;
    stage::Connections handlers_;
};

}  // namespace

void CategoryListDialog::loaderInit() {
    // The shared_ptr made here is a temporary that ends with this statement; the entry in
    // requestsLeftRunning is what keeps the request alive.
    std::make_shared<CurryListFile>(root_.services(), root_.requestsLeftRunning)->loaderInit();
}

}  // namespace dialogs
