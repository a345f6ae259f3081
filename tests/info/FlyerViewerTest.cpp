// The event-flyer viewer: its pictures and top-bar buttons, its texts, Japanese in every language, the
// first release's ease to the top rest, the pinch's soft limits, the thumbnail jump, the strip's two
// places and the gallery's slides (both mended), the archive grid's folders, and a close that leaves
// nothing bound.

#include "info/DialogEventFlyerMc.h"

#include <cmath>
#include <functional>

#include "app/DescriptionMc.h"
#include "info/InfoFixture.h"
#include "info/PictureBoxes.h"
#include "stage/FlickScroller.h"
#include "stage/TextField.h"

namespace {

using info::DialogEventFlyerMc;

// Drives the flyer viewer as opened from its hub button. The page has two movable parts: BoxName,
// whose column McName carries the large flyers, and SumList, the strip of thumbnails. Shared
// top-bar buttons and the thumbnails act on both, so the tests send events to these, let the fake
// clock run until the easing is over and then compare positions. Checks made without running the
// clock cover what must change at once.
struct FlyerViewerTest : infotest::InfoFixture {
    std::shared_ptr<DialogEventFlyerMc> open() {
        // The open declared here hides the fixture's template of the same name, so the call has to
        // name InfoFixture.
        return InfoFixture::open<DialogEventFlyerMc>("eventFlyer_view_btn");
    }
    void release(stage::Clip& c) {
        stage::PointerEvent e;
        c.released.emit(e);
    }
};

TEST_F(FlyerViewerTest, OpensWithItsPicturesAndButtonsAndTheFirstReleaseEasesToTheTopRest) {
    start(2);
    auto page = open();
    EXPECT_TRUE(a.root->MainBtn07->visible());
    EXPECT_TRUE(a.root->MainBtn08->visible());
    EXPECT_FALSE(a.root->Description2_Mc->visible());
    QStringList paths;
    // Keeps the path alone, so the checks do not depend on the server's host or port.
    for (const auto& p : a.web.images) paths << p.url.path();
    for (const char* path : {"event/DizevAziz1.jpg", "event/DizevAziz2.jpg", "event/eventsum/DizevAziz1.jpg",
                             "event/eventsum/DizevAziz2.jpg"})
        EXPECT_TRUE(paths.contains(QStringLiteral("/vrel_alpha/zelk/pdf/") + QLatin1String(path))) << path;
    EXPECT_EQ(page->BoxName->goTop->goTopTB->text(), QStringLiteral("上に戻る"));
    auto& column = *page->BoxName->McName;
    EXPECT_EQ(column.pos(), QPointF(0, 70));
    // The lower limit must lie beyond the top rest at -19, or the column would have no room to
    // scroll.
    EXPECT_LT(page->BoxName->AreaDown, -20);
    a.tap(page->BoxName->localToGlobal({0, 300}));
    // Long enough for the ease from 70 to -19 to finish; the column is compared with its exact
    // resting place.
    a.run(1.1);
    EXPECT_EQ(column.y(), -19);
}

// Every text shown on the page, its two top-bar buttons included, as shown.
QStringList textsOf(const DialogEventFlyerMc& page, const app::AppRoot& root) {
    // These two buttons belong to the root, not to the page, so the walk below would not reach
    // them.
    QStringList texts{root.MainBtn07->MainBtnTb().text(), root.MainBtn08->MainBtnTb().text()};
    // A std::function, because the lambda calls itself by name. It notes a clip's own text before
    // those of its children, so pages built alike give their texts in the same order.
    std::function<void(const stage::Clip&)> walk = [&](const stage::Clip& c) {
        if (auto* f = dynamic_cast<const stage::TextField*>(&c)) texts << f->text();
        for (const auto& child : c.children()) walk(*child);
    };
    walk(page);
    return texts;
}

TEST_F(FlyerViewerTest, EveryTextIsTheJapaneseInEveryDisplayLanguage) {
    start(1);
    const QStringList japanese = textsOf(*open(), *a.root);
    EXPECT_TRUE(japanese.contains(QStringLiteral("チラシを押すとそのページへ\n左右になぞると一覧が動きます")))
        << "the strip's hint";
    for (unsigned language : {2u, 3u, 4u}) {
        // A fresh app for each language, so no text can be left over from a page opened before.
        // The lists must then agree in order and length as well as in wording.
        fakes::App other;
        startIn(other, language);
        auto page = openIn<DialogEventFlyerMc>(other, "eventFlyer_view_btn");
        EXPECT_EQ(textsOf(*page, *other.root), japanese) << language;
    }
}

TEST_F(FlyerViewerTest, APressAroundOrBetweenTheFlyersDragsTheColumn) {
    start(1);
    auto page = open();
    auto& box = *page->BoxName;
    auto& column = *box.McName;
    auto& second = *box.kouhou[1];
    a.stage.runPendingSetUps();
    // Where the column opens, above the first flyer; beside it at the screen's left edge; and, the
    // column scrolled, in the gap between the two flyers.
    const double gap = (box.kouhou[0]->bounds(&column).bottom() + second.bounds(&column).top()) / 2;
    struct Case {
        double columnY;
        QPointF at;
    };
    // The first and third points are given in the box's coordinates, the second directly in the
    // stage's. In the third case the column is moved so that the gap comes to 300: with the gap at
    // 520 the column stands at -220, and 520 - 220 = 300.
    for (const Case& c : {Case{70, box.localToGlobal({0, 30})}, Case{-19, {0.5, 400}},
                          Case{300 - gap, box.localToGlobal({0, 300})}}) {
        column.setY(c.columnY);
        // The press point must lie below the top 90 and above the strip; otherwise the drag might
        // begin on something other than the column.
        ASSERT_GT(c.at.y(), 90);
        ASSERT_LT(c.at.y(), page->SumList->bounds(nullptr).top());
        a.stage.pointer().press(c.at, stage::PointerKind::Touch);
        a.stage.pointer().move(c.at - QPointF(0, 50), stage::PointerKind::Touch);
        a.run(1.0 / 30);
        // Checked with the finger still down, before any ease can start: the column must have
        // followed the full 50, for example from 70 to 20.
        EXPECT_EQ(column.y(), c.columnY - 50) << c.at.x() << ", " << c.at.y();
        a.stage.pointer().release(c.at - QPointF(0, 50), stage::PointerKind::Touch);
        // Lets the ease after the release run out, so that it cannot move the column once the next
        // case has placed it.
        a.run(1.1);
    }
}

TEST_F(FlyerViewerTest, AtTheBottomRestTheGoTopButtonStandsJustAboveTheStrip) {
    start(1);
    auto page = open();
    auto& box = *page->BoxName;
    box.McName->setY(box.AreaDownOffSet);
    // With nullptr the bounds are in stage coordinates, so the strip and the button, which have
    // different parents, can be compared.
    const double stripTop = page->SumList->bounds(nullptr).top();
    const QRectF button = box.goTop->bounds(nullptr);
    EXPECT_LT(button.bottom(), stripTop);
    EXPECT_GT(button.bottom(), stripTop - 40) << "no empty stretch under the button";
}

TEST_F(FlyerViewerTest, ThePinchAndTheThumbnailJump) {
    start(1);
    auto page = open();
    auto& box = *page->BoxName;
    stage::GestureEvent in;
    in.scaleX = in.scaleY = 1.1;  // a damped factor of 1.01
    page->onZoom(in);
    // The damped factor is 1 + 0.1 / 10 = 1.01. At scale 1 one event applies it four times, giving
    // about 1.0406.
    EXPECT_NEAR(box.scaleX(), std::pow(1.01, 4), 1e-9);
    box.setScale(2.2);
    page->onZoom(in);
    // From 2.2 the same event applies the factor just twice: 2.2 * 1.01 * 1.01 = 2.24422. Growth
    // slows there but does not stop.
    EXPECT_NEAR(box.scaleX(), 2.24422, 1e-9);
    stage::GestureEvent out;
    out.scaleX = out.scaleY = 0.9;
    box.setScale(1);
    page->onZoom(out);
    // Pinching in is damped the same way, 1 - 0.1 / 10 = 0.99, and at scale 1 it is applied once.
    EXPECT_NEAR(box.scaleX(), 0.99, 1e-9);

    box.setScale(2);
    // Zoomed and pushed sideways first, so that the jump has something to undo.
    box.McName->setX(150);
    stage::PointerEvent e;
    page->SumList->kouhouSum[1]->clicked.emit(e);
    // The scale and x are reset at the click itself, before the clock runs; the vertical move
    // alone is eased.
    EXPECT_EQ(box.scaleX(), 1);
    EXPECT_EQ(box.McName->x(), 0);
    a.run(1.1);
    EXPECT_EQ(box.McName->y(), -701);
}

TEST_F(FlyerViewerTest, TheStripEndsInOneOfItsTwoPlacesAndTheRowAtItsGalleryPosition) {
    start(1);
    auto page = open();
    auto& strip = *page->SumList;
    const double home = strip.y();
    EXPECT_EQ(home, 400 - info::Timeline_542::kHeight / 2);
    auto& listButton = *a.root->MainBtn08;
    release(listButton);
    a.run(0.2);
    // The second release turns the strip back in mid-move. It must end exactly at home, not at an
    // offset counted from wherever it was.
    release(listButton);  // before the first move has ended
    a.run(0.7);
    EXPECT_EQ(strip.y(), home);
    EXPECT_FALSE(page->sumListUse);
    EXPECT_EQ(listButton.MainBtnTb().htmlText(), QStringLiteral("リスト<br>を隠す"));
    release(listButton);
    a.run(0.7);
    EXPECT_EQ(strip.y(), home + 128);
    // The flag is true while the strip stands lowered by 128, and false at home. The button's
    // label names what the next release will do: hide the list or bring it back.
    EXPECT_TRUE(page->sumListUse);
    EXPECT_EQ(listButton.MainBtnTb().htmlText(), QStringLiteral("リスト<br>を戻す"));

    for (int i = 0; i < 7; ++i) {
        strip.fl_SwipeToGoToNextPreviousFrame(-1);
        a.run(0.5);
    }
    EXPECT_EQ(strip.currentGalleryItem, 7);
    // Each position is 400 wide and the row starts from 200: 200 - 7 * 400 = -2600.
    EXPECT_EQ(strip.McBox->x(), -2600);
    // Swipes both ways during a slide: the row ends where its position says.
    strip.fl_SwipeToGoToNextPreviousFrame(1);
    a.run(0.1);
    strip.fl_SwipeToGoToNextPreviousFrame(1);
    a.run(0.1);
    strip.fl_SwipeToGoToNextPreviousFrame(-1);
    // The three swipes lead from 7 to 6, to 5 and back to 6, so the row must settle at 200 - 6 *
    // 400 = -2200, although two slides were cut short.
    a.run(1.0);
    EXPECT_EQ(strip.currentGalleryItem, 6);
    EXPECT_EQ(strip.McBox->x(), strip.galleryX());
    EXPECT_EQ(strip.McBox->x(), -2200);
}

TEST_F(FlyerViewerTest, TheArchivesFirstFolderReaddressesTheFirstThumbnailAndTheSixthDoesNothing) {
    start(1);
    auto page = open();
    auto grid = std::make_shared<info::kouhouArchiveListMc>();
    page->SumList->McName->addChild(grid);
    a.stage.runPendingSetUps();
    EXPECT_EQ(grid->folder[5]->pos(), QPointF(144, -270));
    EXPECT_EQ(grid->folder[11]->pos(), QPointF(326, -164));
    // The sixth folder is tried first, because opening the first one takes the thumbnail off its
    // parent and would leave nothing to compare.
    grid->do_Folder_Open(6);
    auto& first = *page->SumList->kouhouSum[0];
    EXPECT_TRUE(first.parent());
    grid->do_Folder_Open(1);
    EXPECT_FALSE(first.parent());
    // The detached thumbnail is still given its new address. Only the end is compared, so the host
    // does not matter.
    EXPECT_TRUE(first.kouhouImgBox->child->ImgUrl.endsWith(
        QStringLiteral("/vrel_alpha/zelk/pdf/m10/m10sum/kouhou1.jpg")));
}

TEST_F(FlyerViewerTest, TheCloseHidesItsButtonsShowsTheLegendAndLeavesNothingBound) {
    start(1);
    // Only a weak pointer is kept, so the page must be gone as soon as the close is done; a
    // reference left anywhere would keep it from expiring.
    std::weak_ptr<DialogEventFlyerMc> page = open();
    releaseReturn();
    EXPECT_TRUE(page.expired());
    EXPECT_FALSE(a.root->listUse);
    EXPECT_FALSE(a.root->MainBtn07->visible());
    EXPECT_FALSE(a.root->MainBtn08->visible());
    EXPECT_TRUE(a.root->Description2_Mc->visible());
    // The three clips have different types, so they are cast to a common base pointer to fit in
    // one list.
    for (const stage::Clip* c : {static_cast<stage::Clip*>(a.root->listCloseMc.get()),
                                 static_cast<stage::Clip*>(a.root->MainBtn07.get()),
                                 static_cast<stage::Clip*>(a.root->MainBtn08.get())})
        EXPECT_EQ(handlersOn(*c), 0u) << c->name;
}

}  // namespace
