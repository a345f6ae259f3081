// The locate-me page: its texts by language, a run of six updates from its own sensor with its read-outs,
// the test offset and its button, free during a run, the result box, and the two mended faults: a press
// during a run does nothing, and a run that ends outside the mapped areas says so.

#include <gtest/gtest.h>

#include "app/AppRoot.h"
#include "app/MainButton.h"
#include "guide/GuideBtnGroupe.h"
#include "guide/GuideHubMc.h"
#include "guide/ListChrome.h"
#include "map/MapLayers.h"
#include "positioning/DialogNaviMc.h"
#include "stage/TextField.h"
#include "support/FakeServices.h"

namespace {

using positioning::DialogNaviMc;

// Each test calls start(), then open(), and mostly emits straight on the page's own signals, which
// skips hit testing.
struct DialogNaviTest : ::testing::Test {
    fakes::App a;
    void start(bool sensor, unsigned language = 1) {
        a.geo.supported = sensor;
        a.store.values = {{QStringLiteral("startCounter"), 3}, {QStringLiteral("MsgBoxLanguage"), language}};
        a.start();
        a.run(5.1);
        a.root->GuideOn();
    }
    // Runs the pending set-ups so that the page is ready for use, and takes it as the hub's last
    // child. The cast gives null if that child is of another type.
    std::shared_ptr<DialogNaviMc> open() {
        stage::PointerEvent e;
        a.root->GuideHub->GuideBtnGroup->button(QStringLiteral("Navi_btn")).clicked.emit(e);
        a.stage.runPendingSetUps();
        return std::dynamic_pointer_cast<DialogNaviMc>(a.root->GuideHub->children().back());
    }
    // Gives the sensor made last, so fetch it again after each open(); one kept from an earlier
    // page is not the new page's.
    fakes::Geo& sensorOf() { return *a.geo.made->back(); }
    // Offsets are in units of 0.00001 degree from 43.00, 145.00. The added 0.3 puts a digit past
    // the fifth decimal: 2337 goes out as 43.023373, which the page has to cut to 43.02337.
    void fix(fakes::Geo& g, int uLat, int uLong) {
        g.updated.emit({(4300000 + uLat + 0.3) / 100000.0, (14500000 + uLong + 0.3) / 100000.0});
    }
    void press(stage::Clip& c) {
        stage::PointerEvent e;
        c.pressed.emit(e);
    }
    // Searches the root's direct children, because the box stands there and not in the hub that
    // held the page. Null means that no box is open.
    std::shared_ptr<positioning::NaviDialogMc2> resultBox() {
        for (const auto& c : a.root->children()) {
            if (auto box = std::dynamic_pointer_cast<positioning::NaviDialogMc2>(c)) return box;
        }
        return nullptr;
    }
};

TEST_F(DialogNaviTest, TitleAndCaptionsFollowTheLanguage) {
    const std::tuple<unsigned, const char*, const char*, const char*> cases[] = {
        {2, "Navigation", "Navi Start", "Test Start"},
        {3, "導   航", "導　航　開　始", "試　用"},
        {4, "ナビゲーション", "ナビゲーションを開始", "シミュレーションテスト"},
    };
    for (const auto& [lang, title, startText, testText] : cases) {
        fakes::App b;
        b.store.values = {{QStringLiteral("startCounter"), 3}, {QStringLiteral("MsgBoxLanguage"), lang}};
        b.start();
        b.run(5.1);
        stage::PointerEvent e;
        b.root->GuideHub->GuideBtnGroup->button(QStringLiteral("Navi_btn")).clicked.emit(e);
        b.stage.runPendingSetUps();
        auto page = std::dynamic_pointer_cast<DialogNaviMc>(b.root->GuideHub->children().back());
        ASSERT_TRUE(page);
        EXPECT_EQ(page->CloseBtn7->GuideTameTb->text(), QString::fromUtf8(title));
        EXPECT_EQ(page->NaviStartBtn->text(), QString::fromUtf8(startText));
        EXPECT_EQ(page->NaviTastTf->text(), QString::fromUtf8(testText));
        EXPECT_EQ(page->TB01->text(), QStringLiteral("基準の緯度:"))
            << "the read-outs are Japanese in every language";
        EXPECT_TRUE(b.root->listUse);
    }
}

TEST_F(DialogNaviTest, WithoutASensorTheStartButtonGivesItsHint) {
    start(false);
    auto page = open();
    press(*page->NaviBtn);
    EXPECT_EQ(page->TB08->htmlText(),
              QStringLiteral("もしかしてGPS機能を使用できない設定にされていませんか？"));
    EXPECT_FALSE(page->progress);
}

TEST_F(DialogNaviTest, ARunOfSixUpdatesConvertsFiveAndEndsInTheResultBox) {
    start(true);
    auto page = open();
    auto& geo = sensorOf();
    press(*page->NaviBtn);
    ASSERT_TRUE(page->progress);
    EXPECT_EQ(page->progress->pos(), QPointF(0, -146));
    EXPECT_EQ(geo.interval, 100);
    EXPECT_TRUE(a.root->NaviUseSwitch);
    // A second press during the run changes nothing.
    press(*page->NaviBtn);
    EXPECT_EQ(page->TB08->htmlText(), QStringLiteral("geolocationから位置情報を取得しています。たぶん"));
    EXPECT_TRUE(a.root->NaviUseSwitch);
    int boxes = 0;
    // Counted by type, since a second run could add another progress box while page->progress
    // still pointed to a valid one.
    for (const auto& c : page->children())
        boxes += std::dynamic_pointer_cast<positioning::NaviDialogMc>(c) ? 1 : 0;
    EXPECT_EQ(boxes, 1);

    // Offsets 0.02337 and 0.03777 give row C and column d, digits 3 and 7 from the third decimal,
    // and 3 and 7 again from the fourth. TB10 shows the latitude's part, C33, and TB11 the
    // longitude's, d77.
    for (int i = 0; i < 4; ++i) fix(geo, 2337, 3777);  // area Cd, block 37, piece 37
    EXPECT_EQ(page->TB01->text(), QStringLiteral("計測緯度:43.02337°"));
    EXPECT_EQ(page->TB05->text(), QStringLiteral("計測回数:4"));
    EXPECT_EQ(page->TB10->text(), QStringLiteral("横軸エリア:C33"));
    EXPECT_EQ(page->TB11->text(), QStringLiteral("縦軸エリア:d77"));
    EXPECT_EQ(page->TB08->htmlText(), QStringLiteral("現在地の座標を計算中です。"));
    EXPECT_NEAR(a.root->MoveX2, 339, 1e-9) << "the dialog's own vectors";
    // The test offset switched before the fifth update moves the fourth position.
    press(*page->NaviTestBtn);
    EXPECT_EQ(page->TB08->htmlText(), QStringLiteral("補正数値を変更しました。"));
    // The fix at 0, 0 differs from the earlier ones, so an unchanged TB01 shows that the stored
    // fourth position is converted. The offset makes it 43.02337 + 0.09548 = 43.11885, which is
    // 0.11885 from the origin and past the grid's edge at 0.06.
    fix(geo, 0, 0);
    EXPECT_EQ(page->TB01->text(), QStringLiteral("計測緯度:43.02337°"))
        << "the fifth update's own fix is not used";
    EXPECT_EQ(page->TB03->text(), QStringLiteral("補正座標:43.11885°"));
    EXPECT_EQ(page->TB05->text(), QStringLiteral("計測回数:5"));
    // The sixth update only ends the run. The local shared_ptr keeps the page alive, so the hub
    // can still be asked whether it holds it.
    fix(geo, 0, 0);
    EXPECT_FALSE(geo.running);
    EXPECT_FALSE(a.root->NaviUseSwitch);
    EXPECT_FALSE(a.root->GuideHub->holds(*page));
    EXPECT_FALSE(a.root->listUse);
    EXPECT_FALSE(a.root->listCloseMc->released.hasHandlers());
    auto box = resultBox();
    ASSERT_TRUE(box);
    // Moved by the test offset north of the grid: the last conversion found no place on the map.
    EXPECT_EQ(box->TextBox002->text(), QStringLiteral("現在地は地図表示外です"));
    EXPECT_EQ(box->pos(), QPointF(240, 400));
    press(*box->DialogBW);
    EXPECT_FALSE(resultBox());
}

TEST_F(DialogNaviTest, ARunThatEndsOutsideTheMappedAreasSaysSoAndReturnStopsARun) {
    start(true);
    auto page = open();
    press(*page->NaviBtn);
    auto& geo = sensorOf();
    // Offsets 0.0045 and 0.0056 lie inside the grid but in a blank area, and the run must end with
    // the same text as one off the grid.
    for (int i = 0; i < 6; ++i) fix(geo, 450, 560);  // area Aa, blank
    auto box = resultBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->TextBox002->text(), QStringLiteral("現在地は地図表示外です"));
    EXPECT_EQ(a.root->DialogComment, QStringLiteral("現在地は地図表示外です"));
    // Closed before the next run, because resultBox() returns the first box it meets and could
    // give back this one.
    press(*box->DialogBW);

    auto mapped = open();
    press(*mapped->NaviBtn);
    for (int i = 0; i < 6; ++i) fix(sensorOf(), 2337, 3777);
    ASSERT_TRUE(resultBox());
    EXPECT_EQ(resultBox()->TextBox002->text(),
              QStringLiteral("たぶん現在地周辺あたりを表示しているはず・・"));

    auto again = open();
    press(*again->NaviBtn);
    auto& second = sensorOf();
    fix(second, 2337, 3777);
    stage::PointerEvent e;
    // Only one of the six updates has come, so it is the return button that stops the sensor and
    // clears the flag, not the normal end of the run.
    a.root->listCloseMc->released.emit(e);
    EXPECT_FALSE(second.running);
    EXPECT_FALSE(a.root->NaviUseSwitch);
    EXPECT_FALSE(a.root->GuideHub->holds(*again));
    EXPECT_FALSE(a.root->listCloseMc->visible());
}

TEST_F(DialogNaviTest, DuringARunTheTestButtonLiesClearOfTheProgressBoxAndAnswersAFinger) {
    start(true);
    auto page = open();
    press(*page->NaviBtn);
    ASSERT_TRUE(page->progress);
    const QRectF button = page->NaviTestBtn->bounds(page.get());
    EXPECT_GE(std::min(button.width(), button.height()), 44);
    EXPECT_FALSE(page->progress->bounds(page.get()).intersects(button));
    // A real touch needs stage coordinates. It goes through hit testing, so it would miss the
    // button if something lay over its centre, which an emitted press would not show.
    const QPointF at = page->localToGlobal(button.center());
    a.stage.pointer().press(at, stage::PointerKind::Touch);
    a.stage.pointer().release(at, stage::PointerKind::Touch);
    EXPECT_EQ(page->mapping->TesLat, DialogNaviMc::kTestLat);
    EXPECT_EQ(page->TB08->htmlText(), QStringLiteral("補正数値を変更しました。"));
}

TEST_F(DialogNaviTest, ThePageFreedByItsLastUpdateLeavesItsSensorUntouched) {
    // Only the hub holds the page, as in the app, so the sixth update frees the page and its sensor
    // while the sensor is still reporting that update.
    start(true);
    std::weak_ptr<DialogNaviMc> page = open();
    // The pointer from lock() dies with this statement. A named shared_ptr would keep the page
    // alive past the sixth update and defeat the test.
    press(*page.lock()->NaviBtn);
    auto& geo = sensorOf();
    for (int i = 0; i < 6; ++i) fix(geo, 2337, 3777);
    EXPECT_TRUE(page.expired());
    EXPECT_TRUE(resultBox());
}

}  // namespace
