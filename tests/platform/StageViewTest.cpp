// The window's input, through real Qt events: show-all scaling to stage units, a mouse drag, a wheel
// notch, and a two-finger pinch from synthetic touch events (a second finger ends the drag first).

#include <gtest/gtest.h>

#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>
#include <memory>
#include <vector>

#include "app/AppRoot.h"
#include "map/MapLayers.h"
#include "map/ScaleBar.h"
#include "platform/StageView.h"
#include "stage/Shape.h"
#include "support/FakeServices.h"

namespace {

// Fixture with one wide clip on a stage shown by a view, whose handlers turn events into plain
// lists the tests compare. Member order matters: the stage is built on the clock and the view on
// the stage, so each outlives what refers to it. The connections come last and are destroyed
// first, before the lists their handlers write to through this.
struct StageViewTest : ::testing::Test {
    stage::ManualClock clock;
    stage::Stage st{clock};
    platform::StageView view{st};
    std::shared_ptr<stage::Clip> content = std::make_shared<stage::Clip>();
    std::vector<double> zooms;
    std::vector<std::string> log;
    stage::Connections connections;

    StageViewTest() {
        // Spans x from -80 to 560, so it reaches past both sides of the 480-unit design width.
        content->addChild(stage::Shape::rect(QRectF(-80, 0, 640, 800), Qt::white));
        st.root().addChild(content);
        st.pointer().setGesturesEnabled(true);
        // Only Update phases are kept, so a pinch's other phases do not add to the count the tests
        // check.
        connections += content->zoomed.connect([this](stage::GestureEvent& e) {
            if (e.phase == stage::GesturePhase::Update) zooms.push_back(e.scaleX);
        });
        // Logs x alone, cut to a whole number; that is enough to show which units arrived.
        connections += content->pressed.connect([this](stage::PointerEvent& e) {
            log.push_back("press " + std::to_string(static_cast<int>(e.stagePos.x())));
        });
        connections +=
            content->released.connect([this](stage::PointerEvent&) { log.emplace_back("release"); });
        connections +=
            content->rollOut.connect([this](stage::PointerEvent&) { log.emplace_back("rollOut"); });
        view.resize(960, 1600);  // twice the design size
    }
};

TEST_F(StageViewTest, MouseInputArrivesInStageUnits) {
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(200, 400));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(200, 400));
    // The view is at scale 2, so window x 200 becomes stage x 100.
    EXPECT_EQ(log, (std::vector<std::string>{"press 100", "release"}));
}

TEST_F(StageViewTest, OneWheelNotchIsOneZoomStep) {
    // An angle delta of 120 is one standard notch, sent at the middle of the 960 by 1600 view.
    QWheelEvent wheel(QPointF(480, 800), view.mapToGlobal(QPointF(480, 800)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &wheel);
    ASSERT_EQ(zooms.size(), 1u);
    EXPECT_DOUBLE_EQ(zooms[0], platform::StageView::kWheelNotchScale);
}

TEST_F(StageViewTest, TwoFingersPinchAndTheSecondEndsTheDrag) {
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    auto device = std::unique_ptr<QPointingDevice>(QTest::createTouchDevice());
    // Each statement sends one touch event: the chained points go out together when the temporary
    // sequence is destroyed.
    QTest::touchEvent(&view, device.get()).press(0, QPoint(400, 800));
    QTest::touchEvent(&view, device.get()).move(0, QPoint(420, 800));
    // The second finger lands 200 pixels from the first, which is the pinch's starting distance.
    QTest::touchEvent(&view, device.get()).move(0, QPoint(420, 800)).press(1, QPoint(620, 800));
    EXPECT_EQ(log, (std::vector<std::string>{"press 200", "rollOut"})) << "no release: buttons stay quiet";
    QTest::touchEvent(&view, device.get()).move(0, QPoint(370, 800)).move(1, QPoint(670, 800));
    QTest::touchEvent(&view, device.get()).move(0, QPoint(320, 800)).move(1, QPoint(720, 800));
    QTest::touchEvent(&view, device.get()).release(0, QPoint(320, 800)).release(1, QPoint(720, 800));
    ASSERT_EQ(zooms.size(), 2u);
    // Each scale is relative to the previous event, not to the start: the gap goes 200, 300, 400,
    // giving 1.5 and then 4/3. Being ratios, they do not depend on the view's scale.
    EXPECT_DOUBLE_EQ(zooms[0], 300.0 / 200.0);
    EXPECT_DOUBLE_EQ(zooms[1], 400.0 / 300.0);
    EXPECT_EQ(log.size(), 2u) << "the fingers start nothing more until both are up";
}

// The whole app in a real window: two fingers spreading on the map zoom it in.
TEST(AppWindow, ATwoFingerPinchZoomsTheMap) {
    fakes::App a;
    a.store.values = {{QStringLiteral("startCounter"), 3}, {QStringLiteral("MsgBoxLanguage"), 1}};
    a.start();
    a.run(5.1);
    a.root->mapBox().setPos(0, 0);  // the tiny town under the screen's centre
    // Declared after the app, so the view is destroyed while the stage it shows still exists.
    platform::StageView view(a.stage);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    auto device = std::unique_ptr<QPointingDevice>(QTest::createTouchDevice());
    QTest::touchEvent(&view, device.get()).press(0, QPoint(200, 400));
    QTest::touchEvent(&view, device.get()).move(0, QPoint(200, 400)).press(1, QPoint(280, 400));
    // Each step moves both fingers 8 pixels outwards, so the gap grows from 80 to 240 while its
    // midpoint stays at x 240.
    for (int step = 1; step <= 10; ++step) {
        QTest::touchEvent(&view, device.get())
            .move(0, QPoint(200 - 8 * step, 400))
            .move(1, QPoint(280 + 8 * step, 400));
    }
    QTest::touchEvent(&view, device.get()).release(0, QPoint(120, 400)).release(1, QPoint(360, 400));
    const double zoom = a.root->MainCont->MainMc->scaleX();
    // The fingers spread to three times their first gap, so 1.1 is a loose lower bound that does
    // not pin the exact zoom.
    EXPECT_GT(zoom, 1.1);
    EXPECT_EQ(a.root->ScaleMc01->scaleX(), zoom) << "the scale bar follows the zoom";
}

}  // namespace
