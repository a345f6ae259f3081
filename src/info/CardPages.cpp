/*
 * Builds the houses page and the clubs page from one class, with their differences kept mainly in
 * kRows. The constructor makes the backdrop, bar and title; setUp then makes the cards, writes
 * their texts, sets the depths, binds the buttons and starts the scroller. That order counts: the
 * buttons are dimmed by the club records just written, and the scroller's limits are measured once
 * the column and backdrop are finished. A house's map button leaves through the hub's
 * mappointFunc, with the page still open behind it.
 */
#include "info/CardPages.h"

#include "app/AppRoot.h"
#include "art/Palette.h"
#include "dialogs/ListParts.h"
#include "guide/EntryCard.h"
#include "guide/GuideHubMc.h"
#include "guide/ListChrome.h"
#include "info/InfoData.h"
#include "map/MapLayers.h"
#include "map/MapMarker.h"
#include "stage/Shape.h"
#include "stage/Stage.h"
#include "stage/services/AddressOpener.h"

namespace info {

namespace {

constexpr QPointF kTitleBarAt(0, -302);
// The coasting's friction divisor on both pages.
constexpr double kRub = 1.215;

struct CardPageRow {
    CardPageKind kind;
    const char* className;
    guide::TitleBarKind titleBar;
    guide::CardKind card;
    int cards;
    int gap;               // added to the drawn card height for the pitch
    bool endMarkBeneath;   // the end mark added before the cards, beneath them
    bool backdropSized;    // the backdrop set to 580 x 950 before the scroller's values
    double drawnBackdrop;  // the backdrop's drawn height, which sets the bottom rest unless it is resized
    double endMark;        // the end mark's height, enough for the last card to stand whole at the rest
};

// rowOf indexes this by the enum's value, so the rows must stand in the order of CardPageKind.
const CardPageRow kRows[] = {
    {CardPageKind::DialogIjyuMc, "DialogIjyuMc", guide::TitleBarKind::closeBtn6,
     guide::CardKind::GuideInfo3Mc, 2, 20, true, false, 900, dialogs::GoTo::kHeight},
    {CardPageKind::DialogCircleMc, "DialogCircleMc", guide::TitleBarKind::closeBtn1,
     guide::CardKind::GuideInfo2Mc, 3, 0, false, true, 950, 170},
};

const CardPageRow& rowOf(CardPageKind k) {
    return kRows[static_cast<int>(k)];
}

// Where each house's map button puts its marker and the map.
struct HousePlace {
    QPointF marker;
    QPointF pan;
};
// One place per house, in card order; Mark indexes it unchecked, so a third card needs a third
// place. With the map box unscaled, the first marker shows at 659.7 - 630 = 29.7 and 169.7 - 50 =
// 119.7 in the box's parent.
const HousePlace kHousePlaces[] = {{{659.7, 169.7}, {-630, -50}}, {{674.5, -39.3}, {-642, 181}}};

// A button whose link leads nowhere still hands it on when pressed, but looks unused.
constexpr double kDimmed = 0.4;

}  // namespace

// The base is built before kind_ is set, so its arguments use the parameter.
CardPage::CardPage(CardPageKind kind, app::AppRoot& root)
    : ColumnPage(root, rowOf(kind).className, kRub), kind_(kind) {
    addChild(pageGround());
    MaskMc = dialogs::makeBackdrop();
    MaskMc->name = "MaskMc";
    MaskMc->setHeight(rowOf(kind).drawnBackdrop);
    addChild(MaskMc);
    CloseBtn = std::make_shared<guide::TitleBar>(rowOf(kind).titleBar);
    CloseBtn->name = "CloseBtn";
    CloseBtn->setPos(kTitleBarAt);
    addChild(CloseBtn);
    GuideTameTb = guide::TitleBar::titleBeside(kTitleBarAt);
    addChild(GuideTameTb);
}

CardPage::~CardPage() = default;

void CardPage::setUp() {
    const CardPageRow& row = rowOf(kind_);
    addColumn();

    auto& web = root_.services().web;
    for (int i = 1; i <= row.cards; ++i) {
        std::shared_ptr<guide::EntryCard> card;
        if (row.card == guide::CardKind::GuideInfo3Mc)
            card = std::make_shared<guide::GuideInfo3Mc>(web);
        else
            card = std::make_shared<guide::GuideInfo2Mc>(web);
        card->name = "list" + std::to_string(i);
        // The pitch comes from the first card before any text is written, cut to a whole number.
        // If it drew 400.6 high, a gap of 20 would give 420: card 2 at 420 and, for two cards, the
        // end mark at 840.
        if (i == 1) sukimaY = static_cast<int>(card->height()) + row.gap;
        card->setPos(X03, static_cast<double>(sukimaY) * (i - 1));
        cards.push_back(std::move(card));
    }
    // Only the houses have a place on the map. Their markers are kept in points, outside the page,
    // until Mark adds them to the map box.
    if (kind_ == CardPageKind::DialogIjyuMc) {
        for (int i = 1; i <= row.cards; ++i) {
            auto marker = std::make_shared<map::Pointing>();
            marker->name = "Point" + std::to_string(i);
            points.push_back(std::move(marker));
        }
    }
    ListEnd = std::make_shared<dialogs::GoTo>(row.endMark);
    ListEnd->name = "ListEnd";
    ListEnd->setPos(0, static_cast<double>(sukimaY) * row.cards);
    if (row.endMarkBeneath) McName->addChild(ListEnd);
    for (const auto& card : cards) McName->addChild(card);
    if (!row.endMarkBeneath) McName->addChild(ListEnd);
    addGround();

    // Every language has its texts; a code outside the four reads the Japanese.
    const unsigned language = languageCode();
    const unsigned table = language >= 1 && language <= 4 ? language : 1;
    if (kind_ == CardPageKind::DialogIjyuMc)
        writeHouses(table);
    else
        writeClubs(table);

    // The content takes the title bar's depth, the bar goes on top, then the title above the bar.
    swapChildren(*McName, *CloseBtn);
    swapChildren(*CloseBtn, *GuideTameTb);
    bindButtons();
    startScroller();
    coverAboveTitleBar();
}

void CardPage::writeHouses(unsigned table) {
    const Houses& h = houses();
    GuideTameTb->setText(h.heading.in(table));
    for (std::size_t c = 0; c < cards.size() && c < h.houses.size(); ++c) {
        guide::EntryCard& card = *cards[c];
        card.Name->setText(h.houses[c].name.in(table));
        card.Comment->setHtmlText(h.houses[c].description.in(table));
        card.Address->setText(QString());
        // Names are made from card and photo number, both from 1: photo 3 of card 2 is
        // img/Ijyu023.jpg.
        for (std::size_t p = 0; p < card.photos.size(); ++p)
            card.photos[p]->PhotoUrl = QStringLiteral("img/Ijyu0%1%2.jpg").arg(c + 1).arg(p + 1);
    }
}

void CardPage::writeClubs(unsigned table) {
    const Clubs& c = clubs();
    GuideTameTb->setText(c.heading.in(table));
    // Blanked first, so a club that the data lacks leaves its card with empty texts.
    for (auto& club : clubRecords) club.fill(QString());
    for (int n = 1; n <= 3 && static_cast<std::size_t>(n) <= c.clubs.size(); ++n) {
        const Club& club = c.clubs[static_cast<std::size_t>(n - 1)];
        a(n, 1) = club.name.in(table);
        a(n, 2) = club.description.in(table);
        a(n, 3) = club.address.in(table);
        // Phone, photo and the two links are the same in every language. Field 6 is what WebPush
        // opens and field 7 what Push opens.
        a(n, 4) = club.phone;
        a(n, 5) = club.photo;
        a(n, 6) = club.web;
        a(n, 7) = club.link;
    }
    for (int n = 1; n <= static_cast<int>(cards.size()); ++n) {
        guide::EntryCard& card = *cards[static_cast<std::size_t>(n - 1)];
        card.Name->setText(a(n, 1));
        card.Comment->setHtmlText(a(n, 2));
        card.Address->setText(a(n, 3));
        card.TelNumber->setText(a(n, 4));
        card.photos.at(0)->PhotoUrl = a(n, 5);
    }
}

void CardPage::bindButtons() {
    for (int n = 1; n <= static_cast<int>(cards.size()); ++n) {
        guide::EntryCard& card = *cards[static_cast<std::size_t>(n - 1)];
        bindings_ += card.TellPushBtn->pressed.connect([this, n](stage::PointerEvent&) { Push(n); });
        if (kind_ == CardPageKind::DialogIjyuMc) {
            bindings_ += card.ShopMarkBtn->clicked.connect([this, n](stage::PointerEvent&) { Mark(n); });
        } else {
            bindings_ += card.WebPushBtn->pressed.connect([this, n](stage::PointerEvent&) { WebPush(n); });
            // A bare tel: without digits counts as no number; the match is exact, so a full link
            // keeps its button bright. writeClubs must have run before this.
            if (a(n, 7) == QLatin1String("tel:")) card.TellPushBtn->setAlpha(kDimmed);
            if (a(n, 6).isEmpty()) card.WebPushBtn->setAlpha(kDimmed);
        }
    }
}

void CardPage::startScroller() {
    if (rowOf(kind_).backdropSized) {
        MaskMc->setPos(0, 0);
        MaskMc->setWidth(580);
        MaskMc->setHeight(950);
    }
    measureLimits();
    addScrollbar();
    scroller = std::make_unique<stage::FlickScroller>(*stage(), McName,
                                                      scrollSettings(stage::FlickScroller::Form::Dialog));
    bindReturn(GlowOn::RollOver, [this] { offGuide(); });
}

void CardPage::Push(int n) {
    const QString link = kind_ == CardPageKind::DialogIjyuMc
                             ? houses().houses.at(static_cast<std::size_t>(n - 1)).link
                             : a(n, 7);
    root_.services().opener.open(QUrl(link), stage::Window::New);
}

void CardPage::WebPush(int n) {
    root_.services().opener.open(QUrl(a(n, 6)), stage::Window::Same);
}

void CardPage::Mark(int n) {
    const HousePlace& place = kHousePlaces[n - 1];
    const House& house = houses().houses.at(static_cast<std::size_t>(n - 1));
    // The marker is reused at each press on this page, not made anew.
    auto& marker = points.at(static_cast<std::size_t>(n - 1));
    marker->setPos(place.marker);
    // The phrase and the name stand on two lines; neither goes through the language table, so the
    // label reads the same in every language.
    marker->setLabel(houses().phrase + QStringLiteral("<br>") + house.houseName);
    auto& box = root_.mapBox();
    box.addChild(marker);
    // The map view with its address line, the page left open in the hidden hub.
    root_.GuideHub->mappointFunc();
    box.setPos(place.pan);
}

}  // namespace info
