// The entry cards: where the photos lie small and large, how a press grows and shrinks them, one large
// photo at a time where that holds, and what arrives, fails or never comes; where a long name and the
// description below it go.

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "art/LoadingMark.h"
#include "guide/EntryCard.h"
#include "stage/ImageLoader.h"
#include "stage/TextField.h"
#include "support/FakeServices.h"
#include "support/TestList.h"

namespace {

using guide::EntryCard;

// Each test gets its own clock, stage and fake web. Time moves only when a test advances the
// clock, and a picture arrives only when the test calls web.replyImage. The stage is built from
// the clock, so the clock must stay declared before it.
struct EntryCardTest : ::testing::Test {
    stage::ManualClock clock;
    stage::Stage stage{clock};
    fakes::Web web;

    // Puts a card on the stage at the stage's origin, its photos given addresses "p1".."p3" unless
    // `addresses` is false, and runs the set-ups.
    template <class Card>
    std::shared_ptr<Card> place(bool addresses = true) {
        // The addresses go in before the card joins the stage and its set-ups run. They are
        // written both to the card's own fields and to each photo frame, whose index from 0
        // becomes p1 to p3.
        auto card = std::make_shared<Card>(web);
        if (addresses) {
            card->PhotoUrl = QStringLiteral("http://h.example/p1.jpg");
            card->PhotoUrl2 = QStringLiteral("http://h.example/p2.jpg");
            for (std::size_t i = 0; i < card->photos.size(); ++i)
                card->photos[i]->PhotoUrl = QStringLiteral("http://h.example/p%1.jpg").arg(i + 1);
        }
        // Every button bound, so that all are shown.
        for (auto* b : {card->ShopMarkBtn.get(), card->TellPushBtn.get(), card->TweetMarkBtn.get(),
                        card->MailMarkBtn.get(), card->WebPushBtn.get()}) {
            // The kinds of card do not all have these five buttons, so a null one is passed over.
            // The connection is kept in the card's own bindings and needs no variable here.
            if (b) card->bindings += b->clicked.connect([](stage::PointerEvent&) {});
        }
        stage.root().addChild(card);
        stage.runPendingSetUps();
        return card;
    }
    // Runs whole frames of 1/30 s, rounded up: 0.5 s is 15 frames and 1.05 s is 32, just past the
    // one second a zoom takes. The small subtraction keeps a product that lands a hair above a
    // whole number from costing one more frame.
    void run(double seconds) {
        const int frames = static_cast<int>(std::ceil(seconds * 30 - 1e-6));
        for (int i = 0; i < frames; ++i) {
            clock.advance(1.0 / 30);
            stage.frame();
        }
    }
    // Taps the middle of photo k, counted from 1. The area is 250 by 200, but its top lies at 0,
    // -100 or -200 in the frame's own units, so the middle is at 100, 0 or -100. The point follows
    // the photo's present scale, yet the tap goes to whatever lies on top there, which may be
    // another photo.
    void press(EntryCard& card, int k) {
        const QPointF at =
            card.photos[static_cast<std::size_t>(k - 1)]->localToGlobal({125, k == 1   ? 100.0
                                                                              : k == 2 ? 0.0
                                                                                       : -100.0});
        stage.pointer().press(at, stage::PointerKind::Touch);
        stage.pointer().release(at, stage::PointerKind::Touch);
    }
    // Where photo k's area lies on the card, in card units.
    static QRectF photoArea(const EntryCard& card, int k) {
        const auto& f = *card.photos[static_cast<std::size_t>(k - 1)];
        // LoadMcY is how far the area reaches above the frame's origin, the point that stays put
        // while the photo scales. Photo 2 of GuideInfoMc has 100 and its origin at y 166, so its
        // top is 166 - 50 = 116 at scale 0.5 and 166 - 160 = 6 at 1.6.
        const QRectF area(0, -f.LoadMcY, guide::PhotoFrame::kAreaWidth, guide::PhotoFrame::kAreaHeight);
        return f.localTransform().mapRect(area);
    }
};

TEST_F(EntryCardTest, PhotosLieInTheirColumnSmallAndCoverTheirBandLarge) {
    // One row for each kind of card. A function makes the card because place needs its type at
    // compile time, and the length of small decides how many photos are tried. Rectangles are
    // given by two corners, and QRectF compares them approximately, so rounding in the scales does
    // no harm.
    struct Case {
        const char* kind;
        std::function<std::shared_ptr<EntryCard>(EntryCardTest&)> make;
        std::vector<QRectF> small;
        std::vector<QRectF> large;
    };
    const Case cases[] = {
        {"GuideInfoMc",
         [](EntryCardTest& t) { return t.place<guide::GuideInfoMc>(); },
         {QRectF(QPointF(6, 4), QPointF(131, 104)), QRectF(QPointF(6, 116), QPointF(131, 216))},
         {QRectF(QPointF(6, 4), QPointF(406, 324)), QRectF(QPointF(6, 6), QPointF(406, 326))}},
        {"GuideInfo2Mc",
         [](EntryCardTest& t) { return t.place<guide::GuideInfo2Mc>(); },
         {QRectF(QPointF(4, 4), QPointF(129, 104))},
         {QRectF(QPointF(4, 4), QPointF(354, 284))}},
        {"GuideInfo3Mc",
         [](EntryCardTest& t) { return t.place<guide::GuideInfo3Mc>(); },
         {QRectF(QPointF(4, 4), QPointF(129, 104)), QRectF(QPointF(4, 114), QPointF(129, 214)),
          QRectF(QPointF(4, 224), QPointF(129, 324))},
         {QRectF(QPointF(4, 4), QPointF(354, 284)), QRectF(QPointF(4, 24), QPointF(354, 304)),
          QRectF(QPointF(4, 44), QPointF(354, 324))}},
        {"GuideInfo4Mc",
         [](EntryCardTest& t) { return t.place<guide::GuideInfo4Mc>(); },
         {QRectF(QPointF(4, 4), QPointF(129, 104)), QRectF(QPointF(4, 114), QPointF(129, 214)),
          QRectF(QPointF(4, 224), QPointF(129, 324))},
         {QRectF(QPointF(4, 4), QPointF(404, 324)), QRectF(QPointF(4, 4), QPointF(404, 324)),
          QRectF(QPointF(4, 4), QPointF(404, 324))}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto card = c.make(*this);
        for (int k = 1; k <= static_cast<int>(c.small.size()); ++k) {
            EXPECT_EQ(photoArea(*card, k), c.small[static_cast<std::size_t>(k - 1)]) << "photo " << k;
            // The zoom is called directly, so the result does not depend on which photo a tap
            // would reach. The second call shrinks the photo again, and the next one starts with
            // all of them small.
            card->doZoomUp(k);
            run(1.05);
            EXPECT_EQ(photoArea(*card, k), c.large[static_cast<std::size_t>(k - 1)]) << "photo " << k;
            card->doZoomUp(k);
            run(1.05);
        }
        stage.root().removeChild(*card);
    }
}

TEST_F(EntryCardTest, ASetUpKeepsTheOutlineThatTheListsSpaceCardsBy) {
    // Taking the card as auto keeps its real type, so one check serves all five kinds.
    auto check = [&](auto card) {
        SCOPED_TRACE(card->name);
        // This must be measured before the card is on the stage, since the set-ups run afterwards
        // and the two outlines are compared.
        const QRectF drawn = card->bounds(card.get());
        stage.root().addChild(card);
        stage.runPendingSetUps();
        EXPECT_EQ(card->bounds(card.get()), drawn);
        stage.root().removeChild(*card);
    };
    check(std::make_shared<guide::GuideInfoMc>(web));
    check(std::make_shared<guide::GuideInfo2Mc>(web));
    check(std::make_shared<guide::GuideInfo3Mc>(web));
    check(std::make_shared<guide::GuideInfo4Mc>(web));
    check(std::make_shared<guide::GuideInfo5Mc>(web));
}

TEST_F(EntryCardTest, ALongNameTakesASecondLineAndTheDescriptionGivesWay) {
    // The texts are set before the set-ups run, so the layout has them to work with. An empty
    // address blanks the telephone number as well, which leaves nothing below the description.
    const auto card = [&](const char* name, const char* address) {
        auto c = std::make_shared<guide::GuideInfoMc>(web);
        c->Name->setText(QString::fromUtf8(name));
        c->Comment->setText(QStringLiteral("Open daily."));
        c->Address->setText(QString::fromUtf8(address));
        c->TelNumber->setText(*address ? QStringLiteral("Tel 0100-00-1234") : QString());
        stage.root().addChild(c);
        stage.runPendingSetUps();
        return c;
    };
    // Gives a field's box in the card's units, so the cards can all lie at the stage's origin
    // without affecting one another's figures.
    const auto box = [](const std::shared_ptr<guide::GuideInfoMc>& c, const stage::TextField& f) {
        return f.bounds(c.get());
    };
    const auto oneLine = card("Hiyahara City Hall", "9-1 Nisiki-cho");
    const auto twoLines = card("Hiyahara Tourist Information and Lantern Festival Office", "9-1 Nisiki-cho");
    const auto noAddress = card("Hiyahara City Hall", "");
    // The bottom edge is 316 for both cards, so a second name line takes its room from the top of
    // the description and does not push it into the address.
    for (const auto& c : {oneLine, twoLines}) {
        EXPECT_DOUBLE_EQ(c->Name->textScale(), 1) << "a name keeps its size";
        EXPECT_TRUE(box(c, *c->Name).contains(c->Name->transformTo(c.get()).mapRect(c->Name->textRect())));
        EXPECT_GE(box(c, *c->Comment).top(),
                  c->Name->transformTo(c.get()).mapRect(c->Name->textRect()).bottom())
            << "the description starts below the name";
        EXPECT_DOUBLE_EQ(box(c, *c->Comment).bottom(), 316) << "and ends above the address";
    }
    EXPECT_EQ(oneLine->Name->lineCount(), 1);
    EXPECT_EQ(oneLine->Comment->pos(), QPointF(146, 44));
    EXPECT_EQ(twoLines->Name->lineCount(), 2);
    EXPECT_GT(twoLines->Comment->y(), 44);
    // The bottom is now 452 where it was 316 with an address, so the description gains 136 units.
    EXPECT_DOUBLE_EQ(box(noAddress, *noAddress->Comment).bottom(), 460 - 8)
        << "an empty address leaves its room to the description";
}

TEST_F(EntryCardTest, APressGrowsThenShrinksAndAPressDuringAZoomTurnsItBack) {
    auto card = place<guide::GuideInfoMc>();
    // The picture has to arrive first, because the loupe joins the frame only with its photo and
    // this test follows the loupe's visibility.
    web.replyImage(QStringLiteral("p1.jpg"), QImage(600, 480, QImage::Format_RGB32));
    auto& frame = card->PhotoLoader();
    press(*card, 1);
    EXPECT_TRUE(card->Zooming[0]) << "the flag changes at the press";
    run(0.5);
    // The way from 0.5 to 1.6 is 1.1, so more than 1.4 after 15 frames means over four fifths of
    // it is done. Linear growth would stand near 1.05.
    EXPECT_GT(frame.scaleX(), 1.4) << "strong ease-out is mostly there by half time";
    EXPECT_TRUE(frame.loupe->visible());
    run(0.55);
    EXPECT_DOUBLE_EQ(frame.scaleX(), 1.6);
    EXPECT_DOUBLE_EQ(frame.scaleY(), 1.6);
    EXPECT_FALSE(frame.loupe->visible()) << "hidden when the growth ends";

    // Grow again, and press again half-way: the photo jumps to 1.6 and eases down, loupe shown at the end.
    press(*card, 1);
    run(1.05);
    // The photo was large, so that press only brought it back to 0.5. The growth that gets
    // interrupted begins with the next press.
    EXPECT_DOUBLE_EQ(frame.scaleX(), 0.5);
    EXPECT_TRUE(frame.loupe->visible());
    press(*card, 1);
    run(0.5);
    press(*card, 1);
    // No frame has run since the press, so the jump to 1.6 comes from the press itself and not
    // from the tween's first step.
    EXPECT_DOUBLE_EQ(frame.scaleX(), 1.6) << "the second tween starts from the big scale";
    run(1.05);
    EXPECT_DOUBLE_EQ(frame.scaleX(), 0.5);
    // The end of a growth hides the loupe, so a visible loupe here also shows that the interrupted
    // growth did not have the last word.
    EXPECT_TRUE(frame.loupe->visible());
    EXPECT_FALSE(card->Zooming[0]);
}

TEST_F(EntryCardTest, WhichPhotosMayBeLargeTogetherAndWhichComeToTheTop) {
    // Both photos of an entry card may be large; the last pressed lies above.
    auto entry = place<guide::GuideInfoMc>();
    // Both taps come before any frame runs, while the photos are still small and apart. After a
    // growth, photo 1 would cover the middle of photo 2 and take the second tap.
    press(*entry, 1);
    press(*entry, 2);
    run(1.05);
    EXPECT_DOUBLE_EQ(entry->PhotoLoader().scaleX(), 1.6);
    EXPECT_DOUBLE_EQ(entry->PhotoLoader2().scaleX(), 1.6);
    EXPECT_EQ(entry->children().back().get(), &entry->PhotoLoader2());
    // A large photo covers the map and dial buttons: a press there reaches the photo, which shrinks.
    int mapClicks = 0;
    // This handler is added to the empty one from place, and the count stays at 0 only if the tap
    // does not get through to the button.
    entry->bindings += entry->ShopMarkBtn->clicked.connect([&](stage::PointerEvent&) { ++mapClicks; });
    press(*entry, 2);  // photo 2, on top, shrinks and leaves photo 1 large over the buttons
    run(1.05);
    const QPointF mapButton = entry->ShopMarkBtn->localToGlobal({0, 0});
    stage.pointer().press(mapButton, stage::PointerKind::Touch);
    stage.pointer().release(mapButton, stage::PointerKind::Touch);
    EXPECT_EQ(mapClicks, 0);
    EXPECT_FALSE(entry->Zooming[0]);
    // The next card is placed at the same origin, so this one has to leave or the two would
    // compete for the taps.
    stage.root().removeChild(*entry);

    // On the three-photo cards growing one shrinks the large one; pressing it again leaves all small.
    auto sight = place<guide::GuideInfo4Mc>();
    press(*sight, 1);
    run(1.05);
    sight->doZoomUp(2);  // photo 1 now covers photo 2's place, as it covers the whole band
    run(1.05);
    EXPECT_DOUBLE_EQ(sight->PhotoLoader1().scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(sight->PhotoLoader2().scaleX(), 1.6);
    // Photo 1 is small again with its middle at (66.5, 54), inside photo 2's large area from (4,
    // 4) to (404, 324). The tap therefore shrinks photo 2 and does not grow photo 1.
    press(*sight, 1);  // where photo 1 stood, photo 2 now lies large
    run(1.05);
    for (const auto& f : sight->photos) EXPECT_DOUBLE_EQ(f->scaleX(), 0.5);
    stage.root().removeChild(*sight);

    // The clubs card grows its one photo in place without raising it.
    auto club = place<guide::GuideInfo2Mc>();
    // An empty clip added last is the topmost child and has no area to catch the tap. If the photo
    // were raised, this clip would no longer be at the back of the list.
    auto above = std::make_shared<stage::Clip>();
    club->addChild(above);
    press(*club, 1);
    run(1.05);
    EXPECT_DOUBLE_EQ(club->PhotoLoader().scaleX(), 1.4);
    EXPECT_EQ(club->children().back(), above);
}

TEST_F(EntryCardTest, AnArrivingPhotoIsStretchedOverItsAreaAndAFailureKeepsItsMark) {
    auto card = place<guide::GuideInfoMc>();
    auto& first = card->PhotoLoader();
    auto& second = card->PhotoLoader2();
    EXPECT_TRUE(first.holds(*first.loadingMarkObj));
    EXPECT_EQ(first.loadingMarkObj->pos(), QPointF(125, 100));
    EXPECT_EQ(second.loadingMarkObj->pos(), QPointF(125, -14.25));
    EXPECT_FALSE(first.holds(*first.loupe)) << "no loupe before the photo";

    // A tall narrow picture is stretched to the area all the same.
    EXPECT_EQ(web.replyImage(QStringLiteral("p2.jpg"), QImage(37, 900, QImage::Format_RGB32)), 1);
    EXPECT_FALSE(second.holds(*second.loadingMarkObj));
    EXPECT_EQ(second.photoLoader->pos(), QPointF(0, -100));
    // A picture of 37 by 900 fills 250 by 200, so width and height are scaled separately and its
    // proportions are not kept.
    EXPECT_EQ(second.photoLoader->bounds(&second), QRectF(0, -100, 250, 200));
    EXPECT_EQ(second.children().back(), second.loupe) << "the loupe above the photo";
    EXPECT_EQ(second.loupe->pos(), QPointF(212, 39));

    // Photo 1 fails: its mark stays, no loupe, and it still zooms.
    EXPECT_EQ(web.replyImage(QStringLiteral("p1.jpg"), QImage()), 1);
    // The null QImage stands for a failed load. The request counts as answered, but the frame
    // stays as it was while waiting.
    EXPECT_TRUE(first.holds(*first.loadingMarkObj));
    EXPECT_FALSE(first.holds(*first.loupe));
    press(*card, 1);
    run(1.05);
    EXPECT_DOUBLE_EQ(first.scaleX(), 1.6);
    EXPECT_TRUE(first.holds(*first.loadingMarkObj));
}

TEST_F(EntryCardTest, TheThirdSlotShowsItsLoaderAtOnceAndAnEmptyAddressWaitsForNothing) {
    auto sight = place<guide::GuideInfo4Mc>();
    auto& third = sight->PhotoLoader3();
    EXPECT_EQ(third.name, "PhotoLoader3");
    EXPECT_STREQ(third.slotClass(), "PhotoLoader33Mc_547");
    EXPECT_TRUE(third.holds(*third.photoLoader)) << "above the mark from the start";
    EXPECT_EQ(third.LoadMcY, 200);
    web.replyImage(QStringLiteral("p3.jpg"), QImage(10, 10, QImage::Format_RGB32));
    // The photo is placed at minus LoadMcY, so in this slot it reaches from -200 up to the frame's
    // origin.
    EXPECT_EQ(third.photoLoader->pos(), QPointF(0, -200));
    EXPECT_EQ(third.children().back(), third.loupe);

    // The first card has already made requests, so the test compares the count before and after
    // instead of expecting zero.
    const auto before = web.images.size();
    auto bare = place<guide::GuideInfo5Mc>(false);
    EXPECT_EQ(web.images.size(), before) << "no request for an empty address";
    EXPECT_TRUE(bare->PhotoLoader().holds(*bare->PhotoLoader().loadingMarkObj));
}

TEST_F(EntryCardTest, APressOnAPhotoTravelsOnToTheListAndALoadOutlivingItsCardIsHarmless) {
    auto list = std::make_shared<fakes::TestList<guide::GuideInfoMc>>(web, 2);
    for (auto& c : list->cards) c->PhotoUrl = QStringLiteral("http://h.example/late.jpg");
    list->addCards();
    int listPresses = 0;
    auto c = list->pressed.connect([&](stage::PointerEvent&) { ++listPresses; });
    stage.root().addChild(list);
    stage.runPendingSetUps();
    press(list->card(1), 1);
    // The photo acts on the press and the list still hears it, exactly once.
    EXPECT_EQ(listPresses, 1);
    EXPECT_TRUE(list->card(1).Zooming[0]);

    stage.root().removeChild(*list);
    // The stage and this pointer both let go of the list, so its cards go too, with a zoom just
    // begun and a picture still awaited.
    list.reset();
    EXPECT_EQ(web.replyImage(QStringLiteral("late.jpg"), QImage(8, 8, QImage::Format_RGB32)), 0)
        << "the requests went with their cards";
    // Frames go on past the length of the zoom, to show that the one begun by the press has
    // nothing left to disturb.
    run(1.05);
}

}  // namespace
