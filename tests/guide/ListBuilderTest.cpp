// The hub's list builders: what a card shows, what its buttons do and when they read the store, the
// tweet and mail addresses, and the all-shown message.

#include <gtest/gtest.h>

#include "app/AppRoot.h"
#include "app/MainButton.h"
#include "guide/GuideHubMc.h"
#include "map/AddressDsp.h"
#include "map/MapLayers.h"
#include "stage/TextField.h"
#include "support/FakeServices.h"
#include "support/TestList.h"

namespace {

// Works on a started fake app whose guide is open. A test writes records into the hub's store,
// then calls open, which has the chosen builder fill the numbered cards and puts the page into the
// hub. Taps on the cards are then checked through the fake opener, the fake web's list of loaded
// images and the map box. Records must be filled before open, because the cards show what the
// store held while they were built; a value changed afterwards tells which buttons go back to the
// store.
struct ListBuilderTest : ::testing::Test {
    fakes::App a;
    ListBuilderTest() {
        a.store.values = {{QStringLiteral("startCounter"), 3}, {QStringLiteral("MsgBoxLanguage"), 1}};
        a.start();
        a.run(5.1);
        a.root->GuideOn();
    }
    guide::GuideHubMc& hub() { return *a.root->GuideHub; }
    // Returns the hub's own records by reference, so what a test writes here is what the builders
    // and the buttons read.
    guide::RecordStore& store() { return hub().records; }

    // Opens a list of `count` cards inside the hub, built by `build`, as a list page does.
    template <class Card>
    std::shared_ptr<fakes::TestList<Card>> open(int count,
                                                void (guide::GuideHubMc::*build)(guide::CardList&, int)) {
        auto page = std::make_shared<fakes::TestList<Card>>(a.web, count);
        // Record numbers start at 1, so a count of 7 calls the builder for 1 to 7, whether or not
        // the test filled all of those records.
        for (int n = 1; n <= count; ++n) (hub().*build)(*page, n);
        page->addCards();
        // The list is already built; the callable merely hands it over, and its captured pointer
        // keeps the list alive.
        hub().openPage([page] { return page; });
        // Runs the waiting set-ups now, so a caller can check the fields and the buttons'
        // visibility at once.
        a.stage.runPendingSetUps();
        return page;
    }
    void click(stage::Clip& button) {
        // The tap takes a stage position, not a button, so the place is worked out afresh for each
        // click and stays right when a parent has moved or is scaled.
        const QPointF at = button.localToGlobal({0, 0});
        a.tap(at);
    }
    void fillEntry(int n, const QString& name) {
        // Apart from the name, each number gets the same values; two filled entries therefore ask
        // for the same photo 1.
        auto& r = store().a(n);
        r.name = name;
        r.description = QStringLiteral("川沿いの小さな店。<br>月曜定休");
        r.address = QStringLiteral("灯谷原町 川端 3番");
        r.phone = QStringLiteral("Tel 0100-00-1234");
        r.photo1 = QStringLiteral("http://127.0.0.1:8080/vrel_alpha/zelk/img/shop_a.jpg");
        r.dialLink = QStringLiteral("tel:0100001234");
        r.markerX = 120.5;
        r.markerY = -33.25;
        r.markerLabel = QStringLiteral("喫茶<br>かわせみ");
        r.panX = -140;
        r.panY = 20;
        r.photo2 = QStringLiteral("http://127.0.0.1:8080/vrel_alpha/zelk/img/coming_img.jpg");
    }
};

TEST_F(ListBuilderTest, AnEntryCardShowsItsRecordAndItsButtonsReadTheStoreAtThePress) {
    fillEntry(1, QStringLiteral("<b>喫茶かわせみ</b>"));
    fillEntry(2, QStringLiteral("Bar & Grill #9"));
    auto page = open<guide::GuideInfoMc>(2, &guide::GuideHubMc::makelist);
    auto& card = page->card(1);
    EXPECT_EQ(card.Name->htmlText(), QStringLiteral("<b>喫茶かわせみ</b>"));
    EXPECT_EQ(card.TelNumber->text(), QStringLiteral("Tel 0100-00-1234"));
    EXPECT_EQ(card.Comment->text(), QStringLiteral("川沿いの小さな店。\n月曜定休"));
    // The two requests have one and the same address, so this count relies on repeats being kept
    // in the list.
    EXPECT_EQ(a.web.imageAddresses().filter(QStringLiteral("shop_a.jpg")).size(), 2)
        << "both cards load photo 1";

    // A later writer changes the number and the name: the dial follows the store, the share buttons do not.
    store().a(1).dialLink = QStringLiteral("tel:0100009999");
    store().a(1).name = QStringLiteral("別の店");
    // Press and release are sent separately so the dial can be checked while the finger is still
    // down; a whole tap would not show which of the two opened the link.
    a.stage.pointer().press(card.TellPushBtn->localToGlobal({0, 0}), stage::PointerKind::Touch);
    EXPECT_EQ(a.opener.opened.last(), QStringLiteral("tel:0100009999")) << "the dial acts on the press";
    // Lifts the finger before the taps that follow, each of which begins with a press of its own.
    a.stage.pointer().release(card.TellPushBtn->localToGlobal({0, 0}), stage::PointerKind::Touch);
    click(*card.TweetMarkBtn);
    // The text begins with %23, an encoded "#", so the name goes out as a hashtag. The <b> tags
    // are dropped before encoding, though the card itself keeps them in its html text.
    EXPECT_EQ(a.opener.opened.last(),
              QStringLiteral("https://twitter.com/intent/"
                             "tweet?text=%23%E5%96%AB%E8%8C%B6%E3%81%8B%E3%82%8F%E3%81%9B%E3%81%BF"))
        << "the name as built, without its tags";
    EXPECT_EQ(a.opener.windows.back(), stage::Window::New);
    click(*card.MailMarkBtn);
    EXPECT_EQ(a.opener.opened.last(),
              QStringLiteral("mailto:?subject=%E5%96%AB%E8%8C%B6%E3%81%8B%E3%82%8F%E3%81%9B%E3%81%BF"
                             "&body=%E5%96%AB%E8%8C%B6%E3%81%8B%E3%82%8F%E3%81%9B%E3%81%BF"));
    EXPECT_EQ(a.opener.windows.back(), stage::Window::Same);

    // "&" and "#" in a name are encoded and cannot split the query.
    click(*page->card(2).MailMarkBtn);
    // In "Bar & Grill #9" each space becomes %20, "&" becomes %26 and "#" becomes %23. The one
    // bare "&" left is the separator between subject and body.
    EXPECT_EQ(a.opener.opened.last(),
              QStringLiteral("mailto:?subject=Bar%20%26%20Grill%20%239&body=Bar%20%26%20Grill%20%239"));
}

TEST_F(ListBuilderTest, TheMapButtonPlacesOneMarkerAndJumpsToThePanPositionAtAnyZoom) {
    fillEntry(1, QStringLiteral("喫茶かわせみ"));
    auto page = open<guide::GuideInfoMc>(1, &guide::GuideHubMc::makelist);
    auto& box = a.root->mapBox();
    // A zoom other than 1 shows whether the jump mixes the scale into the pan: multiplied by 2,
    // the position (-140, 20) would come out as (-280, 40).
    a.root->MainCont->MainMc->setScale(2);
    // Set by hand, so that the last check can tell whether the jump to the map clears it.
    a.root->listUse = true;
    // Counted after the list is open but before the first press, so that the marker is the one
    // child the two presses may add.
    const std::size_t before = box.children().size();
    click(*page->card(1).ShopMarkBtn);
    // Moves the map off the pan position; the position checked below must then come from the
    // second press, even though the marker already exists.
    box.setPos(0, 0);
    a.root->GuideOn();  // the guide button brings the list back
    click(*page->card(1).ShopMarkBtn);
    EXPECT_EQ(box.children().size(), before + 1) << "one marker, not two";
    EXPECT_EQ(box.children().back(), page->markers[0]) << "on top";
    // Markers count from 0 and cards from 1, so card 1 owns markers[0]. Its place comes from
    // markerX and markerY, while the map's comes from panX and panY.
    EXPECT_EQ(page->markers[0]->pos(), QPointF(120.5, -33.25));
    EXPECT_EQ(page->markers[0]->PointNameBox().text(), QStringLiteral("喫茶\nかわせみ"));
    EXPECT_EQ(box.pos(), QPointF(-140, 20));
    EXPECT_EQ(a.root->MainCont->MainMc->scaleX(), 2) << "the zoom is left alone";
    EXPECT_FALSE(a.root->GuideHub->visible());
    EXPECT_TRUE(a.root->AddressDspMc->visible());
    EXPECT_TRUE(a.root->listUse) << "the list stays open in the hidden hub";
}

TEST_F(ListBuilderTest, HistoryAndWineCardsTakeTheirOwnFieldsAndShowOnlyTheButtonsTheyUse) {
    auto& h = store().h(7);  // beyond the declared five, as the sights use them
    h.name = QStringLiteral("旧灯谷原駅舎");
    h.photo1 = QStringLiteral("http://127.0.0.1:8080/vrel_alpha/zelk/img/sight_7a.jpg");
    h.photo2 = QStringLiteral("http://127.0.0.1:8080/vrel_alpha/zelk/img/sight_7b.jpg");
    h.photo3 = QStringLiteral("http://127.0.0.1:8080/vrel_alpha/zelk/img/sight_7c.jpg");
    // Builds cards 1 to 7 although record 7 alone was filled, which is why the image count below
    // filters on "sight_7" and expects just its three photos.
    auto sights = open<guide::GuideInfo4Mc>(7, &guide::GuideHubMc::makeHistorylist);
    auto& sight = sights->card(7);
    EXPECT_EQ(sight.PhotoLoader3().PhotoUrl, h.photo3);
    EXPECT_EQ(a.web.imageAddresses().filter(QStringLiteral("sight_7")).size(), 3);
    EXPECT_TRUE(sight.ShopMarkBtn->visible());
    EXPECT_TRUE(sight.TweetMarkBtn->visible());
    // A button that a card kind lacks is a null pointer, not a hidden clip, so it has to be tested
    // before use; calling visible() on it would crash.
    EXPECT_EQ(sight.TellPushBtn, nullptr);

    auto& w = store().w(1);
    w.name = QStringLiteral("灯谷原 赤 2025");
    w.type = QStringLiteral("赤・ミディアムボディ");
    w.capacity2 = QStringLiteral("360ml");
    w.price2 = QStringLiteral("1,650円");
    auto wines = open<guide::GuideInfo5Mc>(1, &guide::GuideHubMc::winelist);
    auto& wine = wines->card(1);
    EXPECT_EQ(wine.Type->text(), w.type);
    EXPECT_EQ(wine.capacity2->text(), w.capacity2);
    EXPECT_EQ(wine.Price2->text(), w.price2);
    EXPECT_EQ(wine.ShopMarkBtn, nullptr);
    EXPECT_TRUE(wine.MailMarkBtn->visible());

    // A card kind whose filler binds only some of its buttons shows only those.
    auto club = std::make_shared<guide::GuideInfo2Mc>(a.web);
    // A handler that does nothing is enough, since what counts is that one is connected. It is
    // connected before the card is added and its set-up runs.
    club->bindings += club->TellPushBtn->pressed.connect([](stage::PointerEvent&) {});
    hub().addChild(club);
    a.stage.runPendingSetUps();
    EXPECT_TRUE(club->TellPushBtn->visible());
    EXPECT_FALSE(club->WebPushBtn->visible());
}

TEST_F(ListBuilderTest, TheAllShownMessageFollowsTheLanguageOfTheMoment) {
    // This page is not opened in the hub; AllMarkDsp writes to the header of whichever list it is
    // given.
    fakes::TestList<guide::GuideInfoMc> page(a.web, 1);
    const std::pair<app::Lang, const char*> cases[] = {
        {app::Lang::None, "全施設が地図に表示されました。"},
        {app::Lang::Japanese, "全施設が地図に表示されました。"},
        {app::Lang::English, "It is displayed on the map"},
        {app::Lang::TraditionalChinese, "所有的屬性顯示在地圖上"},
        {app::Lang::SimplifiedChinese, "所有设施已显示在地图上。"},
    };
    // One page serves all the cases, so a call must replace the text left by the one before, and
    // the language must be read at the call, not when the page was made.
    for (const auto& [lang, text] : cases) {
        a.root->setLanguage(lang);
        hub().AllMarkDsp(page);
        EXPECT_EQ(page.header->listTopTB->htmlText(), QString::fromUtf8(text));
    }
}

}  // namespace
