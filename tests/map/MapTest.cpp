// The map on a tiny town: the address read-out's chains and composition, the touch mark's fade, the
// markers' close (whose press is the map's too) and re-adding, and the coordinate frame.

#include <gtest/gtest.h>

#include "app/AppRoot.h"
#include "app/MainButton.h"
#include "guide/GuideHubMc.h"
#include "langPack/StartupPack.h"
#include "map/AddressDsp.h"
#include "map/MapLayers.h"
#include "map/MapMarker.h"
#include "map/ScaleBar.h"
#include "map/TouchMark.h"
#include "stage/SvgPicture.h"
#include "stage/TextField.h"
#include "support/FakeServices.h"

namespace {

using app::Lang;

// Each test gets its own started app, with the box at (0, 0) under zoom 1. over() holds only in
// that state: it adds the stage centre (240, 400) and looks at neither pan nor zoom, so after a
// drag or a zoom change it no longer names the map point given.
struct MapTest : ::testing::Test {
    fakes::App a;
    MapTest() {
        a.store.values = {{QStringLiteral("startCounter"), 3}, {QStringLiteral("MsgBoxLanguage"), 1}};
        a.start();
        a.run(5.1);  // past the splash
        // Map point (0, 0) at the stage centre, zoom 1.
        a.root->mapBox().setPos(0, 0);
    }
    // The stage point over map point (x, y).
    static QPointF over(double x, double y) { return {240 + x, 400 + y}; }
    // Returns the HTML source, not the visible text, so a <br> counts in the comparisons.
    QString line() const { return a.root->AddressDspMc->AddressTb->htmlText(); }
    // Moves as a mouse, with nothing pressed, then runs one frame so that the read-out is up to
    // date before line() is called.
    void moveTo(QPointF p) {
        a.stage.pointer().move(p, stage::PointerKind::Mouse);
        a.stage.frame();
    }
};

TEST_F(MapTest, ReadOutNamesDistrictBlockAndLandmark) {
    struct Case {
        Lang lang;
        QPointF at;
        const char* line;
    };
    // The strings are compared exactly, spacing included: Traditional Chinese joins the block
    // number to the name while Simplified Chinese keeps a space. Those two rows share one point,
    // so a change of language with the pointer in place must still give a new line.
    const Case cases[] = {
        {Lang::Japanese, over(150, 80), "灯谷原市 川町 2 付近です"},
        {Lang::Japanese, over(50, 50),
         "灯谷原市 川町 1<br>大きい館  付近です"},  // the earlier table row wins
        {Lang::English, over(150, 80), "Hiyahara Kawa-machi 2 near"},
        {Lang::TraditionalChinese, over(50, 50), "灯谷原市 川町1<br>大館  附近"},
        {Lang::SimplifiedChinese, over(50, 50), "灯谷原市 川町 1<br>大馆  附近"},  // Japanese district name
        {Lang::None, over(150, 80), "灯谷原市 川町 2 付近"},
        {Lang::Japanese, over(-100, 50), "灯谷原市 丘　町　 付近です"},  // no block number
    };
    for (const Case& c : cases) {
        a.root->setLanguage(c.lang);
        moveTo(c.at);
        EXPECT_EQ(line(), QString::fromUtf8(c.line)) << c.line;
    }
}

// Two kinds of miss are told apart. A point in a district but in none of its blocks keeps whatever
// the line held, here the starting text, while a point in no district clears it.
TEST_F(MapTest, OutsideABlockLeavesTheLineAndOutsideEveryDistrictEmptiesIt) {
    EXPECT_EQ(line(), QStringLiteral("指定した地点"));
    moveTo(over(225, 50));  // in the district, outside its blocks
    EXPECT_EQ(line(), QStringLiteral("指定した地点"));
    moveTo(over(-180, 50));  // in the unnumbered district, outside its inner area
    EXPECT_EQ(line(), QStringLiteral("指定した地点"));
    // Puts a real address in the line first, so the next move shows that a written address is
    // cleared and not just the starting text.
    moveTo(over(150, 80));
    moveTo(over(300, -300));
    EXPECT_EQ(line(), QString());
}

TEST_F(MapTest, ATouchMarkFadesOverNinetySixFrames) {
    auto& box = a.root->mapBox();
    const std::size_t before = box.children().size();
    a.stage.pointer().press(over(300, 300), stage::PointerKind::Touch);
    ASSERT_EQ(box.children().size(), before + 1);
    auto* mark = dynamic_cast<map::AddressTouchMarkMc*>(box.children().back().get());
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->pos(), QPointF(300, 300));
    a.stage.pointer().release(over(300, 300), stage::PointerKind::Touch);
    // A weak pointer, because a shared one would keep the mark alive and expired() could never
    // turn true. The raw pointer above must not be used once the fade has ended.
    std::weak_ptr<stage::Clip> watch = box.children().back();
    for (int tick = 1; tick <= 95; ++tick) {
        a.clock.advance(1.0 / 30);
        a.stage.frame();
    }
    ASSERT_FALSE(watch.expired());
    // Each tick takes 0.01, so 95 ticks leave 0.05. The 96th removes the mark while it would still
    // have 0.04, so the end comes by count and not by reaching zero.
    EXPECT_NEAR(watch.lock()->alpha(), 1 - 0.95, 1e-9);
    a.clock.advance(1.0 / 30);
    a.stage.frame();
    EXPECT_TRUE(watch.expired()) << "gone after the 96th tick";
}

TEST_F(MapTest, MarkersCloseOnThePressWhichGoesOnToTheMapAndReAddingMovesThemToTheTop) {
    auto& box = a.root->mapBox();
    auto marker = std::make_shared<map::Pointing>();
    marker->setPos(100, 50);
    marker->setLabel(QStringLiteral("郵便局<br>窓口"));
    box.addChild(marker);
    auto other = std::make_shared<map::ShelterPointMc>();
    other->setPos(-100, 50);
    box.addChild(other);
    // The marker is already a child, below the other one. The local shared pointer also keeps it
    // alive after the close takes it out of the box, which the re-adding at the end needs.
    box.addChild(marker);
    EXPECT_EQ(box.children().back(), marker) << "adding it again moves it to the top";
    a.stage.runPendingSetUps();
    const QPointF closeAt = marker->closeButton().localToGlobal(QPointF(0, 0));
    // Taken before the press, as the base that the drag is measured from.
    const QPointF panned = box.pos();
    a.stage.pointer().press(closeAt, stage::PointerKind::Touch);
    EXPECT_FALSE(box.holds(*marker)) << "the close acts on the press";
    // The same press reaches the map: it leaves the touch mark, and the finger moving on drags the map.
    auto* mark = dynamic_cast<map::AddressTouchMarkMc*>(box.children().back().get());
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->pos(), box.globalToLocal(closeAt));
    // Three moves of (-10, 20) with a frame after each add up to (-30, 60), which at zoom 1 is
    // also the change expected in the box's position.
    for (int step = 1; step <= 3; ++step) {
        a.stage.pointer().move(closeAt + QPointF(-10 * step, 20 * step), stage::PointerKind::Touch);
        a.run(1.0 / 30);
    }
    EXPECT_NEAR(box.x(), panned.x() - 30, 1);
    EXPECT_NEAR(box.y(), panned.y() + 60, 1);
    a.stage.pointer().release(closeAt + QPointF(-30, 60), stage::PointerKind::Touch);
    box.addChild(marker);
    EXPECT_TRUE(box.holds(*marker)) << "its screen may place it again";
}

TEST_F(MapTest, LanguagePacksRewriteEveryMapLabelByKey) {
    auto& box = a.root->mapBox();
    EXPECT_EQ(box.NameList.at(QStringLiteral("PNameB2"))->htmlText(), QStringLiteral("丘の<br>公園"));
    // Read before the switch, since the new text has another width and the field's x must not
    // follow it.
    const double left = box.NameList.at(QStringLiteral("PNameB2"))->x();
    langPack::SwitchPack(Lang::English).LanFunc(*a.root->GuideHub, box, *a.root);
    EXPECT_EQ(a.root->Language(), Lang::English);
    EXPECT_EQ(box.txtFldList.at(QStringLiteral("RNameA"))->htmlText(), QStringLiteral("Akari River"));
    EXPECT_EQ(box.townFldList.at(QStringLiteral("TNameA1"))->htmlText(), QStringLiteral("Kawa-machi"));
    EXPECT_EQ(box.NameList.at(QStringLiteral("PNameB2"))->htmlText(), QStringLiteral("Hill<br>Park"));
    EXPECT_EQ(box.NameList.at(QStringLiteral("PNameB2"))->x(), left) << "a label stays centred on its anchor";
    EXPECT_EQ(box.labelClips.at(QStringLiteral("HonSt"))->LandName_Tb().htmlText(), QStringLiteral("Hon St"));
    EXPECT_EQ(box.labelClips.at(QStringLiteral("LandStationMc"))->LandName_Tb().text(),
              QStringLiteral("Hiyahara Station"));
    // Applied on top of the English pack, so labels must be found by key whatever text they hold
    // at the time.
    langPack::SwitchPack(Lang::SimplifiedChinese).LanFunc(*a.root->GuideHub, box, *a.root);
    EXPECT_EQ(box.labelClips.at(QStringLiteral("SignToNorth1"))->LandName_Tb().text(),
              QStringLiteral("至　北冈"));
}

TEST_F(MapTest, ADragStopsAPositioningGlide) {
    auto& box = a.root->mapBox();
    auto boxPtr = std::static_pointer_cast<stage::Clip>(box.shared_from_this());
    // Listed in positionGlides as well as started, because that list is where the press must find
    // the glide to give it up.
    a.root->positionGlides.push_back(
        a.stage.tween(boxPtr, stage::prop::x(), 0, -300, 1.0, stage::Ease::StrongOut));
    a.run(0.2);
    a.stage.pointer().press(over(20, 20), stage::PointerKind::Touch);
    const double heldAt = box.x();
    a.stage.pointer().release(over(20, 20), stage::PointerKind::Touch);
    // Longer than the 0.8 s the glide had left, so a glide still running would have carried the
    // map to -300 by now.
    a.run(1.0);
    EXPECT_TRUE(a.root->positionGlides.empty()) << "the glide is given up";
    EXPECT_EQ(box.x(), heldAt) << "the map stays where the finger left it";
}

TEST_F(MapTest, ThePinchEndsClampedAndTheResetEasesBackToOne) {
    auto& zoomLayer = *a.root->MainCont->MainMc;
    a.stage.pointer().zoom(over(0, 50), 1, 1, stage::GesturePhase::Begin);
    // MapZoomTest gives 1.05 as the damped factor for 1.5, acting four times an event: 1 grows to
    // about 1.22, 1.48, 1.80, 2.18 and 2.65, so five events pass the top and the rest press
    // against it.
    for (int i = 0; i < 40; ++i) a.stage.pointer().zoom(over(0, 50), 1.5, 1.5, stage::GesturePhase::Update);
    EXPECT_GT(zoomLayer.scaleX(), 2.5) << "the top is soft while the fingers open";
    a.stage.pointer().zoom(over(0, 50), 1, 1, stage::GesturePhase::End);
    EXPECT_DOUBLE_EQ(zoomLayer.scaleX(), 2.5) << "the gesture's last event clamps";
    // Lit by hand so that the check after the reset can fail. The glow must go out at once, before
    // any time is run.
    a.root->MainBtn04->glow().show();
    a.root->MapReset();
    EXPECT_FALSE(a.root->MainBtn04->glow().visible());
    // The two runs bracket the ease: at 0.25 s it is still under way, and by 0.55 s the scale is
    // exactly 1, on the scale bar too.
    a.run(0.25);
    EXPECT_GT(zoomLayer.scaleX(), 1.0);
    a.run(0.3);
    EXPECT_DOUBLE_EQ(zoomLayer.scaleX(), 1.0);
    EXPECT_DOUBLE_EQ(a.root->ScaleMc01->scaleY(), 1.0);
}

TEST_F(MapTest, AFingerOnTheScaleBarsPlateDragsTheMapBeneathIt) {
    auto& box = a.root->mapBox();
    auto& zoomLayer = *a.root->MainCont->MainMc;
    auto& scaleBar = *a.root->ScaleMc01;
    for (const double zoom : {1.0, 2.5}) {
        SCOPED_TRACE(zoom);
        zoomLayer.setScale(zoom);
        // The bar is scaled by hand along with the layer, since setting the layer directly
        // bypasses the zoom step that keeps them equal.
        scaleBar.setScale(zoom);
        box.setPos(0, 0);
        // The plate's corner, beside the numbers and below the bar.
        const QRectF plate = scaleBar.bounds(nullptr);
        // Three pixels inside the plate's lower left corner, worked out from the bounds because
        // the corner moves with the scale.
        const QPointF at = plate.bottomLeft() + QPointF(3, -3);
        a.stage.pointer().press(at, stage::PointerKind::Touch);
        a.stage.pointer().move(at - QPointF(0, 40), stage::PointerKind::Touch);
        a.run(1.0 / 30);
        // The same -40 is expected at 1.0 and at 2.5: the finger's travel goes into the box's
        // position undivided by the zoom.
        EXPECT_NEAR(box.y(), -40, 1);
        a.stage.pointer().release(at - QPointF(0, 40), stage::PointerKind::Touch);
        a.run(1.5);
    }
}

// The box lies inside the zoomed layer, whose origin is the stage centre, so a map point p lands
// at centre + zoom * (p + position). With position -p the bracket is zero and the zoom drops out:
// 240 + 2.5 * (1415 - 1415) = 240.
TEST_F(MapTest, PanPositionMinusPShowsPAtTheCentreAtEveryZoom) {
    auto& box = a.root->mapBox();
    for (double zoom : {0.4, 1.0, 2.5}) {
        a.root->MainCont->MainMc->setScale(zoom);
        box.setPos(-1415, -477);
        EXPECT_NEAR(box.localToGlobal(QPointF(1415, 477)).x(), 240, 1e-9);
        EXPECT_NEAR(box.localToGlobal(QPointF(1415, 477)).y(), 400, 1e-9);
    }
}

}  // namespace
