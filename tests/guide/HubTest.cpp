// The hub: a scroll that starts on a button opens nothing, a click does; the language buttons relabel
// and store; the outside links hand their exact addresses over; the grid's rows stand where they should;
// the captions of a row share one size in every language.

#include <gtest/gtest.h>

#include "app/AppRoot.h"
#include "app/MainButton.h"
#include "guide/GuideBtnGroupe.h"
#include "guide/GuideHubMc.h"
#include "guide/HubButtons.h"
#include "guide/ListChrome.h"
#include "guide/RecordStore.h"
#include "map/AddressDsp.h"
#include "stage/TextField.h"
#include "support/FakeServices.h"
#include "support/TextFieldProbe.h"

namespace {

// Each test begins with the app started and the hub open. The stored values go in before the
// start, and with them the grid comes up in Japanese. The fixture is built anew for each test, so
// language changes and scrolls do not carry over.
struct HubTest : ::testing::Test {
    fakes::App a;
    HubTest() {
        a.store.values = {{QStringLiteral("startCounter"), 3}, {QStringLiteral("MsgBoxLanguage"), 1}};
        a.start();
        a.run(5.1);
        a.root->GuideOn();
    }
    guide::GuideBtnGroupe& grid() { return *a.root->GuideHub->GuideBtnGroup; }
    // A button's origin is the middle of its tile, so (0, 0) is its centre. The answer holds only
    // for the grid's present position and must be asked for again after a scroll.
    QPointF centreOf(const char* button) {
        return grid().button(QString::fromLatin1(button)).localToGlobal({0, 0});
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            a.clock.advance(1.0 / 30);
            a.stage.frame();
        }
    }
};

TEST_F(HubTest, TheMapSwitchKeepsThePageOpen) {
    // An open page is imitated by its flag and its close button alone. The map switch hides the
    // button but leaves the flag, and that flag is what lets GuideOn bring the button back.
    a.root->listUse = true;
    a.root->listCloseMc->show();
    a.root->GuideHub->mappointFunc();
    EXPECT_FALSE(a.root->GuideHub->visible());
    EXPECT_FALSE(a.root->listCloseMc->visible());
    EXPECT_TRUE(a.root->AddressDspMc->visible());
    EXPECT_TRUE(a.root->listUse) << "the page stays open in the hidden hub";
    a.root->GuideOn();
    EXPECT_TRUE(a.root->listCloseMc->visible());
}

TEST_F(HubTest, RowsStandAtTheirComputedPlaces) {
    const auto& K = grid().K;
    // Rows are counted from 1. The steps alternate between 195 and 118: 313 + 195 = 508, 508 + 118
    // = 626, then 195 and 118 again.
    EXPECT_EQ(K[1], 313);
    EXPECT_EQ(K[2], 508);
    EXPECT_EQ(K[3], 626);
    EXPECT_EQ(K[4], 821);
    EXPECT_EQ(K[5], 939);
    EXPECT_EQ(grid().button(QStringLiteral("Navi_btn")).pos(), QPointF(419, K[10]));
    EXPECT_FALSE(grid().button(QStringLiteral("to_Thai_btn")).visible());
    // This caption hangs 80 below the start of row 1, at 393, so it moves along if the row is
    // shifted.
    EXPECT_EQ(grid().GuideTB[2]->y(), K[1] + 80);
}

TEST_F(HubTest, AScrollThatBeginsOnAButtonOpensNothingAndATapOpensIt) {
    const QPointF start = centreOf("eventWeb_view_btn");
    // An ASSERT, because a press on a button below the visible part would prove nothing about
    // scrolling.
    ASSERT_LT(start.y(), 700) << "the event button stands on screen";
    // The grid follows the finger, so the release still lies over the same button.
    a.stage.pointer().press(start, stage::PointerKind::Touch);
    a.stage.pointer().move(start + QPointF(0, 40), stage::PointerKind::Touch);
    frames(1);
    // After one frame the grid has moved by the same 40 units as the finger. The release is thus
    // at the button's centre again, and only the movement in between tells this from a tap.
    EXPECT_EQ(centreOf("eventWeb_view_btn"), start + QPointF(0, 40));
    a.stage.pointer().release(start + QPointF(0, 40), stage::PointerKind::Touch);
    EXPECT_TRUE(a.opener.opened.isEmpty());
    // Two seconds pass before the tap, and the centre is then read anew, since the grid no longer
    // stands where it did at the start. The single address in the list shows that the scroll added
    // none.
    frames(60);
    a.tap(centreOf("eventWeb_view_btn"));
    EXPECT_EQ(a.opener.opened, QStringList{QStringLiteral("https://events.hiyahara.example/")});
}

TEST_F(HubTest, OutsideLinksOpenTheirAddresses) {
    // Each row names a hub method by member pointer, with the address and window it must hand
    // over. The addresses are plain ASCII with percent escapes, so the comparison covers the
    // encoding too.
    struct Case {
        void (guide::GuideHubMc::*link)();
        const char* address;
        stage::Window window;
    };
    const Case cases[] = {
        {&guide::GuideHubMc::onEventWebGuide, "https://events.hiyahara.example/", stage::Window::Same},
        {&guide::GuideHubMc::onFacebookLink,
         "https://social.hiyahara.example/pages/"
         "%E3%82%BC%E3%83%AB%E3%82%AF%EF%BC%92%20%E7%81%AF%E8%B0%B7%E5%8E%9F/"
         "100000000000201",
         stage::Window::Same},
        {&guide::GuideHubMc::onMailTo,
         "mailto:maker@zelk2.example?subject=%E3%82%BC%E3%83%AB%E3%82%AF%EF%BC%92%E3%81%AB%E3%81%A4%E3%81%84%"
         "E3%81%A6",
         stage::Window::Same},
        {&guide::GuideHubMc::onTweet, "https://twitter.com/intent/tweet?text=@quenty", stage::Window::New},
        {&guide::GuideHubMc::onEvaluation, "https://play.google.com/store/apps/details?id=zid.udid2.A2",
         stage::Window::Same},
    };
    for (const Case& c : cases) {
        // Both lists are emptied for each link, so that index 0 belongs to the call just made. The
        // size is asserted before that index is read.
        a.opener.opened.clear();
        a.opener.windows.clear();
        (a.root->GuideHub.get()->*c.link)();
        ASSERT_EQ(a.opener.opened.size(), 1);
        EXPECT_EQ(a.opener.opened[0], QString::fromLatin1(c.address));
        EXPECT_EQ(a.opener.windows[0], c.window);
    }
    EXPECT_FALSE(a.root->listUse);
}

TEST_F(HubTest, ALanguageButtonRelabelsAtOnceAndStoresTheChoice) {
    // This text has a hyphen inside the word for event, and the one expected after switching back
    // to Japanese has none. That single character tells which of the two packs supplied the
    // caption.
    EXPECT_EQ(grid().GuideTB[0]->htmlText(), QStringLiteral("灯谷原イ-ベント情報"))
        << "the caption pack's text";
    const QPointF english = centreOf("to_English_btn");
    a.tap(english);
    EXPECT_EQ(a.root->Language(), app::Lang::English);
    // The store began with 1, so finding 2 right after the tap shows that the choice is written at
    // once.
    EXPECT_EQ(a.store.values[QStringLiteral("MsgBoxLanguage")], 2u);
    EXPECT_EQ(grid().button(QStringLiteral("Sushi_view_btn")).BtnNameTb().htmlText(),
              QStringLiteral("Sushi"));
    // This button belongs to the app's root and not to the grid, so the switch has to reach beyond
    // the hub.
    EXPECT_EQ(a.root->MainBtn02->label(), QStringLiteral("Return"));
    a.tap(centreOf("to_Japanese_btn"));
    EXPECT_EQ(grid().GuideTB[0]->htmlText(), QStringLiteral("灯谷原イベント情報"))
        << "the switch pack's text";
    EXPECT_EQ(grid().button(QStringLiteral("Books_view_btn")).BtnNameTb().htmlText(),
              QStringLiteral("書　店"));
}

// A button's area is its tile, icon and caption included: a press in the gap between two rows falls on
// the grid, and a scroll may start there.
TEST_F(HubTest, AButtonTakesTouchesOnItsTileAlone) {
    constexpr double kHalf = guide::HubButton::kSide / 2;
    for (const auto& [name, button] : grid().buttons) {
        // The bounds take in everything the button draws. An icon or caption reaching past the
        // tile would widen them and make the button catch touches in the gap.
        EXPECT_EQ(button->bounds(button.get()), QRectF(-kHalf, -kHalf, 2 * kHalf, 2 * kHalf))
            << name.toStdString();
    }
    // A press reaches the button where the clip under it is the button or one of its parts.
    const guide::HubButton& wine = grid().button(QStringLiteral("Wine_view_btn"));
    // The clip found under the point may be the icon or the caption, so a descendant of the button
    // counts as well. Where nothing is found the answer is no.
    auto reaches = [&](QPointF at) {
        const stage::Clip* target = a.stage.pointer().targetAt(at);
        return target && (target == &wine || wine.isAncestorOf(*target));
    };
    const QPointF centre = centreOf("Wine_view_btn");
    // The two points lie one unit inside and one unit outside the tile's upper edge.
    EXPECT_TRUE(reaches(centre + QPointF(0, 1 - kHalf)));
    EXPECT_FALSE(reaches(centre + QPointF(0, -1 - kHalf))) << "the gap above the tile";
}

TEST_F(HubTest, TheCaptionsOfARowShareOneSizeAndLeaveTheIconWhereItIs) {
    // Where the icon's glyph is drawn, in the button's units.
    auto iconArea = [](const guide::HubButton& button) {
        // The cast is unchecked: it relies on the logo's first child being a text field, as the
        // icon is drawn as a glyph.
        const auto& icon = static_cast<const stage::TextField&>(*button.BottanLogo->children().front());
        return icon.transformTo(&button).mapRect(icon.textRect());
    };
    // The icon places are recorded before any language is tapped and serve as the measure for all
    // four. Buttons without a logo are left out here and skipped below before the lookup, so no
    // empty rectangle slips into the comparison.
    std::map<std::string, QRectF> icons;
    for (const auto& [name, button] : grid().buttons) {
        if (button->BottanLogo) icons[name.toStdString()] = iconArea(*button);
    }
    bool someRowShrank = false;
    // Japanese comes last because the check of the faces after this loop counts on it being the
    // language shown.
    for (const char* language : {"to_English_btn", "to_Taiwan_btn", "to_Chainese_btn", "to_Japanese_btn"}) {
        a.tap(centreOf(language));
        std::map<int, double> rowScale;
        for (const guide::HubButtonRow& row : guide::hubButtonRows()) {
            const guide::HubButton& button = grid().button(QString::fromLatin1(row.name));
            if (!button.visible()) continue;
            const stage::TextField& caption = button.BtnNameTb();
            // The first visible button of a row enters its scale, and the later ones find that
            // entry and are compared with it. The map is new for each language, so a row may
            // differ between languages but not within one.
            const auto [at, fresh] = rowScale.try_emplace(row.row, caption.textScale());
            EXPECT_DOUBLE_EQ(caption.textScale(), at->second) << language << ": " << row.name;
            someRowShrank = someRowShrank || caption.textScale() < 1;
            EXPECT_TRUE(caption.bounds(&caption).contains(caption.textRect()))
                << language << ": " << row.name << " is cut";
            if (!button.BottanLogo) continue;
            const QRectF icon = iconArea(button);
            EXPECT_EQ(icon, icons[row.name]) << language << ": " << row.name << "'s icon moved";
            // The caption's text may overlap the icon's by at most one unit.
            EXPECT_LE(icon.bottom(), caption.transformTo(&button).mapRect(caption.textRect()).top() + 1)
                << language << ": " << row.name << "'s caption runs into its icon";
        }
    }
    EXPECT_FALSE(someRowShrank) << "every caption holds at its size on two lines";

    // The language buttons show their language's Han shapes whatever the language shown (Japanese now).
    const std::pair<const char*, QString> faces[] = {{"to_Japanese_btn", QStringLiteral("Noto Sans CJK JP")},
                                                     {"to_Taiwan_btn", QStringLiteral("Noto Sans CJK TC")},
                                                     {"to_Chainese_btn", QStringLiteral("Noto Sans CJK SC")}};
    for (const auto& [name, face] : faces) {
        const guide::HubButton& button = grid().button(QString::fromLatin1(name));
        // The caption and the icon are both checked, since each is a text field with a font of its
        // own.
        EXPECT_EQ(stage::TextFieldProbe::family(button.BtnNameTb()), face) << name;
        const auto& icon = static_cast<const stage::TextField&>(*button.BottanLogo->children().front());
        EXPECT_EQ(stage::TextFieldProbe::family(icon), face) << name;
    }
}

}  // namespace

namespace {

TEST(RecordStore, KeysAndClearing) {
    // A key is the kind's letter, the first number as it is and the second padded to two digits.
    // The padding keeps keys apart: without it, (1, 12) and (11, 2) would both give a112, while
    // with it the second is a1102.
    EXPECT_EQ(guide::RecordStore::key('a', 10, 1), QStringLiteral("a1001"));
    EXPECT_EQ(guide::RecordStore::key('a', 1, 12), QStringLiteral("a112"));
    EXPECT_EQ(guide::RecordStore::key('a', 11, 12), QStringLiteral("a1112"));
    EXPECT_EQ(guide::RecordStore::key('w', 13, 9), QStringLiteral("w1309"));
    guide::RecordStore store;
    store.a(22).name = QStringLiteral("bar");
    store.h(12).name = QStringLiteral("sight");
    // Entry 5 of kind h lies within the range that clear resets and entry 12 beyond it, so the two
    // together mark where clearing stops.
    store.h(5).markerX = 3;
    store.clear();
    EXPECT_TRUE(store.a(22).name.isEmpty());
    EXPECT_EQ(store.h(5).markerX, 0);
    EXPECT_EQ(store.h(12).name, QStringLiteral("sight")) << "entries 6 to 12 of kind h are not declared";
}

TEST(ListChrome, HeaderPromptByLanguageAndTitleField) {
    // With no language chosen the prompt is the Japanese one.
    const std::pair<app::Lang, const char*> prompts[] = {
        {app::Lang::None, "全施設を地図上に表示します"},
        {app::Lang::English, "I can map the entire facility"},
        {app::Lang::SimplifiedChinese, "顯示我在地圖上的所有設施"},
    };
    for (const auto& [lang, text] : prompts)
        EXPECT_EQ(guide::listHeader::prompt(lang), QString::fromUtf8(text));
    // The header and the title bar need only a clock and a bare stage, so the app is not started
    // here.
    stage::ManualClock clock;
    stage::Stage st(clock);
    auto header = std::make_shared<guide::listHeader>([] { return app::Lang::English; });
    // Measured before the header is on the stage, so the height cannot come from the set-ups,
    // which run further down. One unit of difference is allowed.
    EXPECT_NEAR(header->height(), guide::listHeader::kHeight, 1)
        << "its drawn height is known before its set-up";
    auto bar = std::make_shared<guide::TitleBar>(guide::TitleBarKind::closeBtn2);
    st.root().addChild(header);
    st.root().addChild(bar);
    st.runPendingSetUps();
    EXPECT_EQ(header->listTopTB->htmlText(), QStringLiteral("I can map the entire facility"));
    EXPECT_EQ(bar->GuideTameTb->pos(), QPointF(-209, -4));
    EXPECT_EQ(bar->name, "closeBtn2");
}

}  // namespace
