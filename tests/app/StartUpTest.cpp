// The start of the app: the launch counter and the prompt of each start, the language box, the
// stored language applied at start, the splash, the settings file and the two main-screen states.

#include <gtest/gtest.h>

#include "app/AppRoot.h"
#include "app/DescriptionMc.h"
#include "app/Links.h"
#include "app/MainButton.h"
#include "app/PromptBoxes.h"
#include "app/StartMc.h"
#include "guide/GuideHubMc.h"
#include "map/AddressDsp.h"
#include "map/MapLayers.h"
#include "stage/TextField.h"
#include "support/FakeServices.h"

namespace {

// Searches the root's direct children from last to first, so of several matches the one added last
// wins. A class derived from T matches too. The pointer does not own the child: look it up again
// after anything that may close the box.
template <class T>
T* topmost(const app::AppRoot& root) {
    for (auto it = root.children().rbegin(); it != root.children().rend(); ++it) {
        if (auto* c = dynamic_cast<T*>(it->get())) return c;
    }
    return nullptr;
}

// The rate and tweet prompts share one class and differ here only by name; a box with any name
// other than "MsgBoxMc" counts as the tweet prompt. The language box is looked for first and wins
// if both are present.
std::string promptOf(const app::AppRoot& root) {
    if (topmost<app::MsgBoxMc_Lang>(root)) return "language";
    if (auto* box = topmost<app::MsgBoxMc>(root)) return box->name == "MsgBoxMc" ? "rate" : "tweet";
    return "none";
}

// The prompt goes by the number of the new start, which is the stored count plus one. In these
// rows the rate prompt falls on starts 3, 6, 9, 12 and 21, the tweet prompt on 7, 13 and 19. A
// stored 12 makes this start 13: the tweet box shows and 13 is stored.
TEST(StartUp, LaunchCounterDecidesThePromptAndStopsAt35) {
    struct Case {
        std::optional<unsigned> storedBefore;
        const char* prompt;
        unsigned storedAfter;
    };
    const Case cases[] = {
        {std::nullopt, "language", 1},
        {1, "none", 2},
        {2, "rate", 3},
        {4, "none", 5},
        {5, "rate", 6},
        {6, "tweet", 7},
        {8, "rate", 9},
        {11, "rate", 12},
        {12, "tweet", 13},
        {18, "tweet", 19},
        {20, "rate", 21},
        {34, "none", 35},
        {35, "none", 35},
        {90, "none", 90},
    };
    for (const Case& c : cases) {
        // A new App for each row, so that the store and its count of writes start afresh.
        fakes::App a;
        if (c.storedBefore) a.store.values[QStringLiteral("startCounter")] = *c.storedBefore;
        a.start();
        EXPECT_EQ(promptOf(*a.root), c.prompt) << "stored " << c.storedBefore.value_or(0);
        EXPECT_EQ(a.store.values[QStringLiteral("startCounter")], c.storedAfter);
        // One write in all, even on the first start: the counter is stored, the language is not.
        // From 35 on the counter is left alone, so nothing is written.
        EXPECT_EQ(a.store.writes, c.storedBefore.value_or(0) >= 35 ? 0 : 1);
    }
}

TEST(StartUp, StoredLanguageIsAppliedAtStart) {
    {
        fakes::App a;
        // A stored count keeps the first start's language box away; the language value 2 stands
        // for English.
        a.store.values = {{QStringLiteral("startCounter"), 3}, {QStringLiteral("MsgBoxLanguage"), 2}};
        a.start();
        EXPECT_EQ(a.root->Language(), app::Lang::English);
        EXPECT_EQ(a.root->MainBtn03->label(), QStringLiteral("Hiyahara<br>Guide"));
        EXPECT_EQ(a.root->MainBtn04->label(), QStringLiteral("Returns<br>Zoom"));
        EXPECT_EQ(a.root->listCloseMc->label(), QStringLiteral("Return"));
        EXPECT_EQ(a.root->Description2_Mc->Description2->htmlText(),
                  QStringLiteral("I can make a phone call there"));
        // This text is Japanese although the language is English.
        EXPECT_EQ(a.root->AddressDspMc->AddressTb->htmlText(), QStringLiteral("指定した地点"));
        EXPECT_EQ(a.root->gomiCloseMc->label(), QStringLiteral("Return"));
    }
    {
        // A value that names no language: Japanese captions alone, display language 0, set-up texts.
        fakes::App a;
        a.store.values = {{QStringLiteral("startCounter"), 3}, {QStringLiteral("MsgBoxLanguage"), 9}};
        a.start();
        EXPECT_EQ(a.root->Language(), app::Lang::None);
        EXPECT_EQ(a.root->MainBtn03->label(), QStringLiteral("<b>ガイド<br>スタート</b>"));
        // Description1 is read only after GuideOn, and the button only after GuideReturn, whose
        // caption differs from the one shown at start.
        a.root->GuideOn();
        EXPECT_EQ(a.root->Description2_Mc->Description1->htmlText(),
                  QStringLiteral("を押すと地図に場所を表示されます"));
        a.root->GuideReturn();
        EXPECT_EQ(a.root->MainBtn03->label(), QStringLiteral("<b>灯谷原<br>ガイド</b>"));
    }
    {
        // Nothing stored: Japanese, and the stored language is not written back.
        fakes::App a;
        a.start();
        EXPECT_EQ(a.root->Language(), app::Lang::Japanese);
        EXPECT_EQ(a.root->MsgBoxLanguage, 1u);
        // count() looks without adding the key, which reading through operator[] would do.
        EXPECT_EQ(a.store.values.count(QStringLiteral("MsgBoxLanguage")), 0u);
    }
}

TEST(StartUp, LanguageBoxWaitsUnderTheSplashThenAppliesAndStoresTheChoice) {
    fakes::App a;
    a.start();
    auto* box = topmost<app::MsgBoxMc_Lang>(*a.root);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->LangCheBtn[1].LangCheTxt->htmlText(), QStringLiteral("I set to English language"));
    // Taken while the box is still there, because the second tap closes it and box must not be
    // used after that.
    const QPointF english = box->LangCheBtn[1].button->localToGlobal(QPointF(0, 0));
    a.tap(english);
    EXPECT_NE(topmost<app::MsgBoxMc_Lang>(*a.root), nullptr) << "the splash takes the touch for five seconds";
    // A tenth of a second past the splash's time, so that its end has surely been reached. The
    // same point then hits the language button.
    a.run(app::StartMc::kShowSeconds + 0.1);
    EXPECT_EQ(topmost<app::StartMc>(*a.root), nullptr);
    a.tap(english);
    EXPECT_EQ(topmost<app::MsgBoxMc_Lang>(*a.root), nullptr);
    EXPECT_EQ(a.root->Language(), app::Lang::English);
    // The buttons are indexed from 0 but the languages are stored from 1, so LangCheBtn[1] stores
    // 2.
    EXPECT_EQ(a.store.values[QStringLiteral("MsgBoxLanguage")], 2u);
    EXPECT_EQ(a.root->MainBtn03->label(), QStringLiteral("Hiyahara<br>Guide"));
}

TEST(StartUp, RateAndTweetBoxesOpenTheirAddresses) {
    {
        fakes::App a;
        // A stored 2 makes this the third start, which brings the rate box; language 4 gives it
        // Chinese captions.
        a.store.values = {{QStringLiteral("startCounter"), 2}, {QStringLiteral("MsgBoxLanguage"), 4}};
        a.start();
        auto* box = topmost<app::MsgBoxMc>(*a.root);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->BtnMsgBox2->htmlText(), QStringLiteral("<b>我来评价</b>"));
        // Called directly rather than tapped, since the splash is still up and would take the
        // touch.
        box->doSellectYes();
        EXPECT_EQ(a.opener.opened,
                  QStringList{QStringLiteral("https://play.google.com/store/apps/details?id=zid.udid2.A2")});
        EXPECT_EQ(a.opener.windows.front(), stage::Window::Same);
        EXPECT_EQ(topmost<app::MsgBoxMc>(*a.root), nullptr);
    }
    {
        fakes::App a;
        // A stored 6 makes this the seventh start, which brings the tweet box.
        a.store.values = {{QStringLiteral("startCounter"), 6}, {QStringLiteral("MsgBoxLanguage"), 5}};
        a.start();
        auto* box = topmost<app::MsgBoxMc>(*a.root);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->MsgBoxTextField1->htmlText().isEmpty())
            << "a language outside 1 to 4 leaves them empty";
        box->doSellectNo();
        EXPECT_TRUE(a.opener.opened.isEmpty());
    }
    // Compared in encoded form, because the store link must travel as part of the text: its "://"
    // has to appear as %3A%2F%2F, or it would read as part of the outer address.
    const QString tweet =
        QString::fromLatin1(app::tweetPromptAddress(fakes::App::defaultDeployment()).toEncoded());
    EXPECT_TRUE(tweet.startsWith(QStringLiteral("https://twitter.com/intent/tweet?text=")));
    EXPECT_TRUE(
        tweet.contains(QStringLiteral("%E3%82%BC%E3%83%AB%E3%82%AF2%E3%80%80https%3A%2F%2Fplay.google.com")))
        << tweet.toStdString();
    EXPECT_TRUE(tweet.endsWith(QStringLiteral("A2%E3%80%80"))) << "the text ends with one ideographic space";
}

TEST(StartUp, OneRequestForTheSettingsFileSetsTheNewsletterAddress) {
    fakes::App a;
    a.start();
    ASSERT_EQ(a.web.texts.size(), 1u);
    EXPECT_EQ(a.web.texts[0].url.toString(),
              QStringLiteral("http://127.0.0.1:8080/vrel_alpha/zelk/xml_date/var_date.xml"));
    // PU stays unset until the reply comes. No frame is run between the reply and the next check,
    // so the address must be set while the reply is delivered.
    EXPECT_FALSE(a.root->PU.has_value());
    a.web.reply(
        QStringLiteral("var_date.xml"),
        QStringLiteral("<data><contact><pdf01Url>http://x.example/a.pdf</pdf01Url><pdf02Url>b</pdf02Url>"
                       "</contact></data>"));
    EXPECT_EQ(a.root->PU, QStringLiteral("http://x.example/a.pdf"));
}

TEST(StartUp, GuideButtonAndReturnSwitchTheMainScreen) {
    fakes::App a;
    a.store.values = {{QStringLiteral("startCounter"), 3}, {QStringLiteral("MsgBoxLanguage"), 4}};
    a.start();
    // The splash has to be gone before the taps below can reach the buttons.
    a.run(app::StartMc::kShowSeconds + 0.1);
    auto& r = *a.root;
    EXPECT_EQ(r.MainBtn04->label(), QStringLiteral("我回到<br>变焦"));
    a.tap(r.MainBtn03->localToGlobal(QPointF(60, 28)));
    EXPECT_TRUE(r.GuideHub->visible());
    EXPECT_TRUE(r.MainBtn02->visible());
    EXPECT_TRUE(r.Description2_Mc->visible());
    EXPECT_FALSE(r.AddressDspMc->visible());
    EXPECT_FALSE(r.listCloseMc->visible());
    // With listUse set, GuideOn also shows listCloseMc, which the first GuideOn left hidden. Both
    // Return buttons then cover the point (64, 32), and the pointer must pick the page's.
    r.listUse = true;
    r.GuideOn();
    EXPECT_TRUE(r.listCloseMc->visible());
    EXPECT_EQ(a.stage.pointer().targetAt({64, 32}), r.listCloseMc.get())
        << "the page's Return lies above the hub's";
    // Flag and button are both put back, so that the tap at the same point now reaches the hub's
    // Return and leaves the guide.
    r.listUse = false;
    r.listCloseMc->hide();
    a.tap({64, 32});
    EXPECT_FALSE(r.GuideHub->visible());
    EXPECT_TRUE(r.AddressDspMc->visible());
    EXPECT_TRUE(r.MainCont->visible());
    // The caption after returning is not the one checked before the guide was opened.
    EXPECT_EQ(r.MainBtn04->label(), QStringLiteral("变焦<br>返回"));
}

TEST(StartUp, BackgroundStopsTheFramesAndTheReturnResumesThem) {
    fakes::App a;
    a.store.values = {{QStringLiteral("startCounter"), 3}};
    a.start();
    // No time has been run since the start, so the splash is still showing; even so, an inactive
    // stage must ask for no frames.
    a.stage.setActive(false);
    EXPECT_EQ(a.stage.frameRate(), 0);
    EXPECT_FALSE(a.stage.wantsFrames());
    a.stage.setActive(true);
    EXPECT_EQ(a.stage.frameRate(), 30);
}

}  // namespace
