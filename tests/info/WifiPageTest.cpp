// The free-wifi page: its texts by setting and language, the toggle that flips the logos and closes the
// page, the Return that closes it without touching them, and the scroller's ends.

#include "info/DialogWifiMc.h"

#include "guide/ListChrome.h"
#include "info/InfoFixture.h"
#include "map/MapLayers.h"
#include "stage/FlickScroller.h"
#include "stage/TextField.h"

namespace {

using info::DialogWifiMc;

struct WifiPageTest : infotest::InfoFixture {
    std::shared_ptr<DialogWifiMc> open() { return InfoFixture::open<DialogWifiMc>("WifiArea_view_btn"); }
    int logosShown() {
        int n = 0;
        for (const auto& logo : a.root->mapBox().FreeSpot) n += logo->visible() ? 1 : 0;
        return n;
    }
};

TEST_F(WifiPageTest, TheToggleFlipsTheLogosAndClosesThePageAndTheNextOpeningShowsTheOtherState) {
    start(1);
    const int all = static_cast<int>(a.root->mapBox().FreeSpot.size());
    ASSERT_GT(all, 0);
    std::weak_ptr<DialogWifiMc> page = open();
    ASSERT_FALSE(page.expired());
    EXPECT_TRUE(a.root->listUse);
    EXPECT_EQ(page.lock()->CloseBtn1->GuideTameTb->text(), QStringLiteral("Ｗｉｆｉエリアガイド"));
    EXPECT_EQ(page.lock()->NaviStartBtn->text(), QStringLiteral("Ｗｉｆｉエリアを表示する"));
    EXPECT_EQ(page.lock()->FreeSpotTitle->text(), QStringLiteral("フリースポットWifiエリア"));
    EXPECT_EQ(logosShown(), 0);

    stage::PointerEvent e;
    page.lock()->DspiBtn->released.emit(e);
    EXPECT_EQ(logosShown(), all);
    EXPECT_FALSE(a.root->listUse);
    EXPECT_FALSE(a.root->listCloseMc->visible());
    EXPECT_EQ(handlersOn(*a.root->listCloseMc), 0u);
    a.run(0.5);
    ASSERT_FALSE(page.expired());  // still sliding
    EXPECT_GT(page.lock()->x(), 0);
    a.run(0.6);
    EXPECT_TRUE(page.expired());

    auto again = open();
    EXPECT_EQ(again->NaviStartBtn->text(), QStringLiteral("Ｗｉｆｉエリアの表示をやめる"));
    // A second release while it slides flips the setting back; the page goes once.
    again->DspiBtn->released.emit(e);
    a.run(0.3);
    again->DspiBtn->released.emit(e);
    EXPECT_EQ(logosShown(), all);
    std::weak_ptr<DialogWifiMc> sliding = again;
    again.reset();
    a.run(1.2);
    EXPECT_TRUE(sliding.expired());
    EXPECT_TRUE(a.root->wifiAreaDsp);
}

TEST_F(WifiPageTest, ReturnClosesWithTheSameSlideAndLeavesTheSetting) {
    start(2);
    std::weak_ptr<DialogWifiMc> page = open();
    EXPECT_EQ(page.lock()->CloseBtn1->GuideTameTb->text(), QStringLiteral("Free　Wifi Area Guide"));
    EXPECT_EQ(page.lock()->FreeSpotTitle->text(), QStringLiteral("FreeSpot　Wifi　Area"));
    releaseReturn();
    EXPECT_FALSE(a.root->listUse);
    EXPECT_EQ(handlersOn(*a.root->listCloseMc), 0u);
    a.run(1.1);
    EXPECT_TRUE(page.expired());
    EXPECT_FALSE(a.root->wifiAreaDsp);
    EXPECT_EQ(logosShown(), 0);
}

TEST_F(WifiPageTest, LanguagesOutsideOneToThreeShowSimplifiedChinese) {
    const std::tuple<unsigned, const char*, const char*> cases[] = {
        {3, "無料　Wifi 区域", "Wifi 区域地圖表示"},
        {4, "無料　Wifi　区域", "Wifi　区域地图表示"},
    };
    for (const auto& [lang, title, caption] : cases) {
        fakes::App b;
        b.store.values = {{QStringLiteral("startCounter"), 3}, {QStringLiteral("MsgBoxLanguage"), lang}};
        b.start();
        b.run(5.1);
        DialogWifiMc page(*b.root);
        b.root->GuideHub->addChild(std::shared_ptr<DialogWifiMc>(&page, [](DialogWifiMc*) {}));
        b.stage.runPendingSetUps();
        EXPECT_EQ(page.CloseBtn1->GuideTameTb->text(), QString::fromUtf8(title)) << lang;
        EXPECT_EQ(page.NaviStartBtn->text(), QString::fromUtf8(caption)) << lang;
        page.removeFromParent();
    }
}

TEST_F(WifiPageTest, TheContentRestsAtItsEnds) {
    start(1);
    auto page = open();
    auto& content = *page->McName;
    EXPECT_EQ(content.y(), -235);
    const int low = static_cast<int>(std::trunc(-(content.height() - info::DialogWifiMc::kBandAbove - 401)));
    ASSERT_LT(low, -235);  // taller than the view
    // A tap at the opening position settles one unit inside the top limit.
    a.tap({240, 600});
    a.run(1.2);
    EXPECT_EQ(content.y(), -234);
    // Dragged far up and let go, it comes back to one unit inside the bottom limit.
    drag({240, 700}, {240, 100});
    drag({240, 700}, {240, 100});
    a.run(1.5);
    EXPECT_EQ(content.y(), low + 1);
}

TEST_F(WifiPageTest, APressJustBelowTheTitleBarDragsTheContent) {
    start(1);
    auto page = open();
    const double before = page->McName->y();
    drag({240, 150}, {240, 240});
    EXPECT_EQ(page->McName->y(), before + 90);
}

}  // namespace
