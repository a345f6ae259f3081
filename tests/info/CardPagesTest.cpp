// The relocation and club pages: their texts and photos by language, the house map buttons that mark a
// house and switch to the map with its address line, and the club buttons that hand on their links as
// written, dimmed where the link leads nowhere.

#include "info/CardPages.h"

#include "guide/EntryCard.h"
#include "info/InfoData.h"
#include "info/InfoFixture.h"
#include "map/AddressDsp.h"
#include "map/MapLayers.h"
#include "map/MapMarker.h"
#include "stage/TextField.h"

namespace {

using info::CardPage;

// Opens the relocation and club pages through their hub buttons and compares the cards with the
// data from info::houses() and info::clubs(). The helpers emit one event directly on a clip, so a
// test also fixes which event a button answers: the house map buttons act on clicked, the club
// buttons on pressed. Being emitted directly, the events also reach buttons inside a hidden hub.
// The results are read from the map box, the shared app clips and the fake opener.
struct CardPagesTest : infotest::InfoFixture {
    void press(stage::Clip& c) {
        stage::PointerEvent e;
        c.pressed.emit(e);
    }
    void click(stage::Clip& c) {
        stage::PointerEvent e;
        c.clicked.emit(e);
    }
    int markersOnMap() {
        int n = 0;
        // The cast gives null for children that are not markers, so those add 0. Tests compare
        // with a count taken beforehand instead of assuming an empty map.
        for (const auto& c : a.root->mapBox().children()) n += dynamic_cast<map::MapMarker*>(c.get()) ? 1 : 0;
        return n;
    }
};

TEST_F(CardPagesTest, TheHousesInTheDisplayLanguageWithTheirPackagedPhotos) {
    start(2);
    auto page = open<CardPage>("ijyu_view_btn");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GuideTameTb->text(), QStringLiteral("Relocation Information"));
    ASSERT_EQ(page->cards.size(), 2u);
    EXPECT_EQ(page->cards[1]->Name->text(), info::houses().houses[1].name.in(2));
    // Both indexes start at 0: this is the second house's third photo.
    EXPECT_EQ(page->cards[1]->photos[2]->PhotoUrl, QStringLiteral("img/Ijyu023.jpg"));
    EXPECT_EQ(page->McName->y(), -222);
    EXPECT_EQ(page->cards[1]->y(), page->sukimaY);
    // The cast drops the fraction before the 20 is added, so a card 500.7 high would give a
    // spacing of 520.
    EXPECT_EQ(page->sukimaY, static_cast<int>(page->cards[0]->height()) + 20);
    // Two cards fill the places at 0 and at one spacing, so the end mark stands where a third card
    // would begin.
    EXPECT_EQ(page->ListEnd->y(), 2 * page->sukimaY);
    // The end mark lies beneath the cards, above only the clear ground between them.
    EXPECT_EQ(page->McName->children().at(1), page->ListEnd);
}

TEST_F(CardPagesTest, AHouseMapButtonMarksTheHouseAndShowsTheMapWithItsAddressLine) {
    start(1);
    // The pointer returned by open is dropped at once; the page lives on because the hub holds it
    // as a child.
    std::weak_ptr<CardPage> weak = open<CardPage>("ijyu_view_btn");
    auto page = weak.lock();
    const int before = markersOnMap();
    click(*page->cards[0]->ShopMarkBtn);
    // The second click on the same house must find its marker already placed: the count rises by
    // one, not two.
    click(*page->cards[0]->ShopMarkBtn);
    EXPECT_EQ(markersOnMap(), before + 1);
    EXPECT_EQ(a.root->mapBox().pos(), QPointF(-630, -50));
    EXPECT_EQ(page->points[0]->pos(), QPointF(659.7, 169.7));
    EXPECT_TRUE(page->points[0]->PointNameBox().text().contains(info::houses().houses[0].houseName));
    EXPECT_FALSE(a.root->GuideHub->visible());
    EXPECT_TRUE(a.root->AddressDspMc->visible());
    EXPECT_FALSE(a.root->listCloseMc->visible());
    EXPECT_TRUE(a.root->listUse);  // the page stays open in the hidden hub
    EXPECT_TRUE(a.root->GuideHub->holds(*page));
    // A second house adds its own marker beside the first, and the map moves to that house's
    // position.
    click(*page->cards[1]->ShopMarkBtn);
    EXPECT_EQ(markersOnMap(), before + 2);
    EXPECT_EQ(a.root->mapBox().pos(), QPointF(-642, 181));

    // Gives up the test's own reference; while it was held, weak could not expire even after a
    // proper close.
    page.reset();
    releaseReturn();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(markersOnMap(), before + 2);  // markers outlive the page
    EXPECT_EQ(handlersOn(*a.root->listCloseMc), 0u);
}

TEST_F(CardPagesTest, ClubButtonsHandOnTheirLinksAsWrittenAndLookUnusedWithoutOne) {
    start(1);
    auto page = open<CardPage>("circle_view_btn");
    ASSERT_EQ(page->cards.size(), 3u);
    EXPECT_EQ(page->sukimaY, static_cast<int>(page->cards[0]->height()));  // the cards touch
    // Here the end mark is the topmost child, unlike on the relocation page, where it lies beneath
    // the cards.
    EXPECT_EQ(page->McName->children().back(), page->ListEnd);
    EXPECT_EQ(page->MaskMc->height(), 950);
    const auto& clubs = info::clubs().clubs;
    EXPECT_EQ(page->cards[2]->TelNumber->text(), clubs[2].phone);
    EXPECT_EQ(page->a(2, 1), clubs[1].name.in(1));

    press(*page->cards[0]->TellPushBtn);
    press(*page->cards[1]->WebPushBtn);
    press(*page->cards[2]->TellPushBtn);
    press(*page->cards[2]->WebPushBtn);
    // All four presses must reach the opener, those on the two dimmed buttons included. The
    // assertion also keeps the indexes below in range.
    ASSERT_EQ(a.opener.opened.size(), 4u);
    EXPECT_EQ(a.opener.opened[0], QStringLiteral("tel:"));
    EXPECT_EQ(a.opener.opened[1], QString());
    EXPECT_EQ(a.opener.windows[1], stage::Window::Same);
    EXPECT_EQ(a.opener.opened[2], clubs[2].link);
    EXPECT_EQ(a.opener.opened[3], clubs[2].web);
    // Dimming is a matter of looks alone: this button has just passed its link on.
    EXPECT_LT(page->cards[0]->TellPushBtn->alpha(), 1);
    EXPECT_LT(page->cards[1]->WebPushBtn->alpha(), 1);
    EXPECT_EQ(page->cards[2]->TellPushBtn->alpha(), 1);
}

TEST_F(CardPagesTest, TheLastCardStandsWholeOnTheScreenAtTheBottomRest) {
    start(1);
    for (const char* button : {"ijyu_view_btn", "circle_view_btn"}) {
        auto page = open<CardPage>(button);
        // Puts the column straight at its bottom rest, without a drag. The last card's lower edge,
        // turned into stage coordinates, may then be at most 800.
        page->McName->setY(page->AreaDownOffSet);
        const auto& last = *page->cards.back();
        EXPECT_LE(last.localToGlobal({0, last.height()}).y(), 800) << button;
        // Closes this page before the next round opens the other one in the same hub.
        releaseReturn();
    }
}

}  // namespace
