// The list screens: each hub button opens its own list laid out from the drawn heights; show-all puts one
// marker per entry on the map; the scroller's ends, the taverns' culling, the curry file request, the
// wine and site forms, and the close that leaves nothing bound behind.

#include <gtest/gtest.h>

#include "app/AppRoot.h"
#include "app/MainButton.h"
#include "dialogs/CategoryListDialog.h"
#include "dialogs/DialogTestMc.h"
#include "dialogs/ListParts.h"
#include "guide/EntryCard.h"
#include "guide/GuideBtnGroupe.h"
#include "guide/GuideHubMc.h"
#include "map/MapLayers.h"
#include "map/MapMarker.h"
#include "stage/TextField.h"
#include "support/FakeServices.h"

namespace {

using dialogs::CategoryListDialog;

struct ListDialogTest : ::testing::Test {
    fakes::App a;
    ListDialogTest() {
        a.store.values = {{QStringLiteral("startCounter"), 3}, {QStringLiteral("MsgBoxLanguage"), 1}};
        a.start();
        a.run(5.1);
        a.root->GuideOn();
    }
    // Opens a list through its hub button, as a click does.
    std::shared_ptr<CategoryListDialog> open(const char* dialog) {
        const dialogs::ListRow* row = dialogs::listRow(QLatin1String(dialog));
        EXPECT_TRUE(row) << dialog;
        auto& button = a.root->GuideHub->GuideBtnGroup->button(QLatin1String(row->button));
        stage::PointerEvent e;
        button.clicked.emit(e);
        a.stage.runPendingSetUps();
        auto page = std::dynamic_pointer_cast<CategoryListDialog>(a.root->GuideHub->children().back());
        EXPECT_TRUE(page) << dialog;
        return page;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            a.clock.advance(1.0 / 30);
            a.stage.runDueTimers();
            a.stage.frame();
        }
    }
    // A point of the screen over one of the list's cards, where a finger can take hold of the list.
    QPointF onACard(CategoryListDialog& page) {
        for (const auto& card : page.cards) {
            const QRectF r = card->bounds(nullptr).intersected(QRectF(0, 200, 480, 500));
            if (r.height() > 40) return r.center();
        }
        ADD_FAILURE() << "no card on the screen";
        return {240, 400};
    }
    // A drag of the list by `dy`, in steps of `step` a frame, lifted after the last move.
    void drag(CategoryListDialog& page, double dy, double step) {
        QPointF at = onACard(page);
        a.stage.pointer().press(at, stage::PointerKind::Touch);
        for (double done = 0; std::abs(done) < std::abs(dy); done += step) {
            at.ry() += step;
            a.stage.pointer().move(at, stage::PointerKind::Touch);
            frames(1);
        }
        a.stage.pointer().release(at, stage::PointerKind::Touch);
    }
    void releaseReturn() {
        stage::PointerEvent e;
        a.root->listCloseMc->released.emit(e);
    }
};

TEST_F(ListDialogTest, EveryButtonOpensItsOwnListWithItsCountTitleBarAndMarkers) {
    for (const auto& row : dialogs::listRows()) {
        SCOPED_TRACE(row.dialog);
        auto page = open(row.dialog);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->name, row.dialog);
        EXPECT_TRUE(a.root->listUse);
        EXPECT_TRUE(a.root->listCloseMc->visible());
        const auto* provider = directory::providerRow(QLatin1String(row.provider));
        ASSERT_TRUE(provider);
        EXPECT_EQ(page->cards.size(), static_cast<std::size_t>(provider->count));
        EXPECT_EQ(page->points.size(), row.form == dialogs::ListForm::Wines ? 0u : page->cards.size());
        for (const auto& p : page->points) EXPECT_EQ(p->style(), row.marker);
        EXPECT_EQ(page->CloseBtn->kind(), row.titleBar);
        EXPECT_EQ(page->CloseBtn->pos(), QPointF(0, -302));
        EXPECT_EQ(page->listTop() != nullptr, row.form == dialogs::ListForm::Entries);
        releaseReturn();
        EXPECT_FALSE(a.root->GuideHub->holds(*page));
    }
    EXPECT_FALSE(a.root->listCloseMc->released.hasHandlers()) << "every list let go of the Return button";
}

TEST_F(ListDialogTest, TheColumnIsLaidOutFromTheDrawnHeights) {
    auto cafes = open("DialogCoffeeMc");
    const double header = cafes->header->height();
    const unsigned pitch = static_cast<unsigned>(cafes->cards[0]->height() + 20);
    EXPECT_EQ(cafes->sukimaY, pitch);
    EXPECT_EQ(cafes->LTH, static_cast<unsigned>(header + 40));
    EXPECT_EQ(cafes->header->pos(), QPointF(0, 10));
    EXPECT_EQ(cafes->McName->pos(), QPointF(-240, -260));
    for (unsigned i = 0; i < cafes->cards.size(); ++i)
        EXPECT_EQ(cafes->cards[i]->y(), cafes->LTH + pitch * i);
    EXPECT_DOUBLE_EQ(cafes->ListEnd->y(), header + 40 + pitch * 5.0);
    // The list is drawn above its title bar, and the track above the thumb.
    const auto& kids = cafes->children();
    auto depth = [&](const stage::Clip& c) {
        return std::find_if(kids.begin(), kids.end(), [&](auto& k) { return k.get() == &c; }) - kids.begin();
    };
    EXPECT_LT(depth(*cafes->CloseBtn), depth(*cafes->McName));
    EXPECT_LT(depth(*cafes->thumb_mc), depth(*cafes->base_mc));
    releaseReturn();

    // Three lists set their header 10 lower; their first card stays where it is.
    auto restaurants = open("DialogRestMc");
    EXPECT_EQ(restaurants->header->pos(), QPointF(0, 20));
    EXPECT_EQ(restaurants->LTH, static_cast<unsigned>(header + 40));
    // The header is the content's top, so the content measures 10 less and scrolls 10 less far.
    const double foot = restaurants->ListEnd->y() + dialogs::GoTo::kHeight;
    EXPECT_EQ(restaurants->AreaDown, static_cast<int>(std::trunc(-(foot - 20 - 450))));
    releaseReturn();

    // Wines: no header, the first card at 0, the end mark 41 below one pitch past card 13.
    auto wines = open("DialogWineMc");
    const unsigned winePitch = static_cast<unsigned>(wines->cards[0]->height() + 20);
    EXPECT_EQ(wines->cards[0]->y(), 0);
    EXPECT_EQ(wines->cards[12]->y(), 12.0 * winePitch);
    EXPECT_EQ(wines->ListEnd->y(), 41 + 13.0 * winePitch);
    releaseReturn();

    // Sites: cards at whole pitches, the end mark one pitch past the last, below the cards in depth.
    auto sights = open("DialogTourismMc");
    const unsigned sitePitch = static_cast<unsigned>(sights->cards[0]->height() + 20);
    EXPECT_EQ(sights->cards[11]->y(), 11.0 * sitePitch);
    EXPECT_EQ(sights->ListEnd->y(), 12.0 * sitePitch);
    // Beneath the cards, above only the ground that takes the presses between them and the clear band
    // over it.
    EXPECT_EQ(sights->McName->children().at(2), sights->ListEnd);
}

TEST_F(ListDialogTest, ShowAllPutsOneMarkerPerEntryOnTheMapAndStaysOnTheList) {
    auto cafes = open("DialogCoffeeMc");
    auto& box = a.root->mapBox();
    auto onMap = [&] {
        int n = 0;
        for (const auto& p : cafes->points) n += box.holds(*p) ? 1 : 0;
        return n;
    };
    const QPointF header = cafes->header->localToGlobal({240, 45});
    a.stage.pointer().press(header, stage::PointerKind::Touch);
    EXPECT_TRUE(cafes->scroller->dragging()) << "the same press starts a drag";
    a.stage.pointer().release(header, stage::PointerKind::Touch);
    EXPECT_EQ(onMap(), 5);
    EXPECT_EQ(cafes->header->listTopTB->htmlText(), QStringLiteral("全施設が地図に表示されました。"));
    EXPECT_TRUE(a.root->GuideHub->visible()) << "the screen stays on the list";
    const auto& r3 = a.root->GuideHub->records.a(3);
    EXPECT_EQ(cafes->points[2]->pos(), QPointF(r3.markerX, r3.markerY));

    cafes->points[1]->close();
    const std::size_t before = box.children().size();
    a.tap(header);
    EXPECT_EQ(onMap(), 5) << "a closed marker comes back";
    EXPECT_EQ(box.children().size(), before + 1) << "and none is doubled";

    // The close leaves the markers on the map and nothing bound to the Return button.
    releaseReturn();
    EXPECT_EQ(onMap(), 5);
    // A new opening has markers of its own: two per entry on the map, each closed by itself.
    auto again = open("DialogCoffeeMc");
    a.tap(again->header->localToGlobal({240, 45}));
    int both = 0;
    for (std::size_t i = 0; i < 5; ++i)
        both += box.holds(*again->points[i]) && box.holds(*cafes->points[i]) ? 1 : 0;
    EXPECT_EQ(both, 5);
    again->points[0]->close();
    EXPECT_TRUE(box.holds(*cafes->points[0]));
    releaseReturn();
    EXPECT_FALSE(a.root->listUse);
    EXPECT_FALSE(a.root->listCloseMc->visible());
    EXPECT_FALSE(a.root->listCloseMc->released.hasHandlers());
    EXPECT_FALSE(a.root->listCloseMc->rollOver.hasHandlers());
}

TEST_F(ListDialogTest, TheListRestsInsideItsEndsAndShowsItsScrollbarOnlyWhileItMoves) {
    auto bars = open("DialogBarMc");
    const int bottom = bars->AreaDown;
    // The content measures from its header's top to its end mark's foot.
    EXPECT_EQ(bottom,
              static_cast<int>(std::trunc(-(bars->ListEnd->y() + dialogs::GoTo::kHeight - 10 - 450))));
    // A tap inside the range: the scrollbar shows at the press and hides at the next tick.
    a.stage.pointer().press(onACard(*bars), stage::PointerKind::Touch);
    EXPECT_TRUE(bars->thumb_mc->visible());
    a.stage.pointer().release(onACard(*bars), stage::PointerKind::Touch);
    frames(1);
    EXPECT_FALSE(bars->thumb_mc->visible());

    // Pulled 300 down past the top and let go: back at the top rest within a second.
    drag(*bars, 300, 10);
    frames(33);
    EXPECT_EQ(bars->McName->y(), CategoryListDialog::AreaUpOffSet);
    EXPECT_FALSE(bars->thumb_mc->visible());
    // The thumb stands at the top of its track at the top rest, at its bottom at the bottom rest.
    bars->SlideMove();
    EXPECT_EQ(bars->thumb_mc->y(), -245);
    bars->McName->setY(bars->AreaDownOffSet);
    bars->SlideMove();
    EXPECT_EQ(bars->thumb_mc->y(), bars->base_mc->height() - bars->thumb_mc->height() - 245);
    // A fling far toward the end stops dead at the bottom rest.
    bars->McName->setY(bars->AreaDownOffSet + 200);
    drag(*bars, -200, -40);
    frames(40);
    EXPECT_EQ(bars->McName->y(), bars->AreaDownOffSet);
}

TEST_F(ListDialogTest, APressBetweenTwoCardsDragsTheListAsAPressOnACardDoes) {
    // Each form of list, the sites' among them, whose cards are added after their end mark.
    for (const char* dialog : {"DialogCoffeeMc", "DialogWineMc", "DialogHistoryMc", "DialogTourismMc"}) {
        SCOPED_TRACE(dialog);
        auto list = open(dialog);
        // As it opens, a press just below the title bar, above the header; at the top rest, lower than it
        // opens, a press in the band between the bar and the list; then, scrolled so that the gap
        // between the first two cards, then the last two, stands mid-screen, a press halfway down the
        // gap and one beside the cards at the screen's right edge.
        struct Press {
            double listY;
            QPointF at;
        };
        std::vector<Press> presses = {{-260, {240, 144}}, {CategoryListDialog::AreaUpOffSet, {240, 160}}};
        for (const std::size_t n : {std::size_t{0}, list->cards.size() - 2}) {
            const double foot = list->cards[n]->bounds(list->McName.get()).bottom();
            const double next = list->cards[n + 1]->bounds(list->McName.get()).top();
            ASSERT_LT(foot, next);
            // The dialog's origin is the stage's centre, y 400.
            for (const QPointF at : {QPointF(240, 400), QPointF(479, 300)})
                presses.push_back({-(foot + next) / 2, at});
        }
        for (const Press& p : presses) {
            SCOPED_TRACE("list at " + std::to_string(p.listY) + ", pressed at " + std::to_string(p.at.y()));
            list->McName->setY(p.listY);
            a.stage.pointer().press(p.at, stage::PointerKind::Touch);
            a.stage.pointer().move(p.at - QPointF(0, 60), stage::PointerKind::Touch);
            frames(1);
            EXPECT_DOUBLE_EQ(list->McName->y(), p.listY - 60);
            a.stage.pointer().release(p.at - QPointF(0, 60), stage::PointerKind::Touch);
            frames(40);
        }
        releaseReturn();
    }
}

TEST_F(ListDialogTest, TheTavernsShowEveryCardOnScreenEvenAfterASpringBack) {
    auto taverns = open("DialogTavernMc");
    drag(*taverns, -500, -25);
    frames(40);
    drag(*taverns, -500, -25);
    frames(40);
    EXPECT_FALSE(taverns->cards[0]->visible()) << "card 1 has left the screen";
    taverns->McName->setY(taverns->AreaDownOffSet);
    taverns->SlideMove();
    drag(*taverns, -100, -25);
    frames(40);
    for (unsigned i = 15; i < 18; ++i)
        EXPECT_TRUE(taverns->cards[i]->visible()) << "cards 16 to 18 are never culled";
    // Pulled far past the top, the lower cards leave the screen's area; the spring-back brings them back
    // on the screen, and they are shown.
    taverns->McName->setY(CategoryListDialog::AreaUpOffSet);
    taverns->SlideMove();  // as a drag to the top would have left them
    drag(*taverns, 400, 25);
    EXPECT_FALSE(taverns->cards[1]->visible()) << "card 2 is below the screen at the release";
    frames(40);
    EXPECT_EQ(taverns->McName->y(), CategoryListDialog::AreaUpOffSet);
    EXPECT_TRUE(taverns->cards[1]->visible());
    EXPECT_FALSE(a.stage.wantsFrames()) << "and the list asks for no frame once it rests";
}

TEST_F(ListDialogTest, OnlyTheCurryListRequestsItsFileAndALateReplyIsHarmless) {
    auto requests = [&] {
        int n = 0;
        for (const auto& t : a.web.texts)
            n += t.url.path().endsWith(QLatin1String("/xml_date/curryData.xml")) ? 1 : 0;
        return n;
    };
    const int before = requests();
    open("DialogCoffeeMc");
    releaseReturn();
    EXPECT_EQ(requests(), before);
    open("DialogCurryMc");
    EXPECT_EQ(requests(), before + 1);
    releaseReturn();
    a.stage.runPendingSetUps();
    EXPECT_TRUE(a.web.reply(QStringLiteral("curryData.xml"), QStringLiteral("<curry/>")))
        << "the request outlives its list";
    // A failure after the close is as harmless, and each request lets itself go once it has ended.
    open("DialogCurryMc");
    releaseReturn();
    ASSERT_EQ(a.root->requestsLeftRunning.size(), 1u);
    a.web.texts.back().request.lock()->ioError.emit(QStringLiteral("no route"));
    EXPECT_TRUE(a.root->requestsLeftRunning.empty());
}

TEST_F(ListDialogTest, ASitesMapButtonPlacesThatSitesOwnMarker) {
    auto sites = open("DialogHistoryMc");
    auto& card = *sites->cards[2];
    stage::PointerEvent e;
    card.ShopMarkBtn->clicked.emit(e);
    const auto& r = a.root->GuideHub->records.h(3);
    EXPECT_TRUE(a.root->mapBox().holds(*sites->points[2]));
    EXPECT_EQ(sites->points[2]->pos(), QPointF(r.markerX, r.markerY));
    EXPECT_EQ(a.root->mapBox().pos(), QPointF(r.panX, r.panY));
    EXPECT_FALSE(a.root->GuideHub->visible());
    EXPECT_TRUE(a.root->listUse);
    EXPECT_EQ(card.photos[0]->PhotoUrl, r.photo1) << "filled before its slots loaded";
}

TEST_F(ListDialogTest, TheEmptyShellClosesWithoutLeavingAHandlerBehind) {
    auto shell = std::make_shared<dialogs::DialogTestMc>(*a.root);
    a.root->listCloseMc->show();
    a.root->GuideHub->addChild(shell);
    a.root->listUse = true;
    a.stage.runPendingSetUps();
    EXPECT_EQ(shell->children().back(), shell->GuideTameTb) << "its own title field lies on top";
    EXPECT_EQ(shell->McName->pos(), QPointF(-240, -222));
    EXPECT_FALSE(a.root->listCloseMc->rollOver.hasHandlers()) << "no glow while it is open";
    releaseReturn();
    EXPECT_FALSE(a.root->GuideHub->holds(*shell));
    EXPECT_FALSE(a.root->listUse);
    // With a list open afterwards, the Return button closes only that list.
    auto cafes = open("DialogCoffeeMc");
    releaseReturn();
    EXPECT_FALSE(a.root->GuideHub->holds(*cafes));
    EXPECT_FALSE(a.root->listCloseMc->released.hasHandlers());
}

TEST_F(ListDialogTest, HundredsOfOpeningsLeaveNothingBehind) {
    std::vector<std::weak_ptr<stage::Clip>> gone;
    const std::size_t tweens = a.stage.runningTweens();
    for (int round = 0; round < 8; ++round) {
        for (const auto& row : dialogs::listRows()) {
            auto page = open(row.dialog);
            drag(*page, -60, -20);
            frames(2);
            gone.push_back(page);
            for (const auto& card : page->cards) gone.push_back(card);
            releaseReturn();
        }
    }
    a.stage.runPendingSetUps();
    frames(40);
    a.web.images.clear();
    for (const auto& w : gone) EXPECT_TRUE(w.expired());
    EXPECT_FALSE(a.root->listCloseMc->released.hasHandlers());
    EXPECT_FALSE(a.root->listCloseMc->rollOver.hasHandlers());
    EXPECT_FALSE(a.stage.enterFrame.hasHandlers());
    EXPECT_EQ(a.stage.runningTweens(), tweens);
}

}  // namespace
