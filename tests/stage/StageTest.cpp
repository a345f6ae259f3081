// The stage's loop: deferred set-ups, frames at a settable rate, tweens, one-shot timers, and the tree's
// geometry (bounds over hidden children, masks, re-adding moves to the top).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/Shape.h"
#include "stage/Stage.h"

namespace {

using stage::Clip;

// Time stands still until a test advances the clock, and a new time has no effect until the test
// calls frame() or runDueTimers(), so each step is exact.
struct StageTest : ::testing::Test {
    stage::ManualClock clock;
    stage::Stage st{clock};
    std::vector<std::string> log;
};

// A clip whose set-up notes what it saw and may make a child of its own.
class Noting : public Clip {
public:
    // The log is held by reference and must outlive the clip's set-up.
    Noting(std::vector<std::string>& log, std::string tag, bool makeChild = false)
        : log_(log), tag_(std::move(tag)), makeChild_(makeChild) {}
    std::string filledIn;

protected:
    void setUp() override {
        log_.push_back(tag_ + ":" + filledIn);
        // The child is made with makeChild left false, so the nesting ends after one level.
        if (makeChild_) addChild(std::make_shared<Noting>(log_, tag_ + "/child"));
    }

private:
    std::vector<std::string>& log_;
    std::string tag_;
    bool makeChild_;
};

TEST_F(StageTest, SetUpRunsOnceAfterTheCreatorHasFilledTheClip) {
    auto a = std::make_shared<Noting>(log, "a", true);
    st.root().addChild(a);
    a->filledIn = "filled after adding";
    EXPECT_TRUE(log.empty()) << "nothing runs until the next frame or event";
    st.runPendingSetUps();
    // The child is added while the set-ups are running, yet the same call sets it up too, after
    // its parent.
    EXPECT_EQ(log, (std::vector<std::string>{"a:filled after adding", "a/child:"}));
    st.root().removeChild(*a);
    st.root().addChild(a);
    st.runPendingSetUps();
    EXPECT_EQ(log.size(), 2u) << "a set-up runs once for the clip's whole life";

    auto offStage = std::make_shared<Noting>(log, "off");
    auto holder = std::make_shared<Clip>();
    holder->addChild(offStage);
    st.runPendingSetUps();
    EXPECT_EQ(log.size(), 2u) << "a clip off the stage waits";
    // Adding the holder brings its whole subtree onto the stage, so the clip inside it becomes due
    // although it was not added directly.
    st.root().addChild(holder);
    st.pointer().press({0, 0}, stage::PointerKind::Mouse);
    EXPECT_EQ(log.back(), "off:") << "an event runs pending set-ups first";
}

TEST_F(StageTest, StrongOutTweenFollowsTheQuinticCurveAndOutlivesItsClipSafely) {
    auto c = std::make_shared<Clip>();
    st.root().addChild(c);
    bool finished = false;
    auto tw = st.tween(c, stage::prop::x(), 0, 100, 1.0, stage::Ease::StrongOut);
    stage::Connection done = tw->finished.connect([&] { finished = true; });
    // Frames at 30 per second: after 0.5 s the quintic ease-out stands at 1 - 0.5^5.
    for (int i = 0; i < 15; ++i) {
        clock.advance(1.0 / 30);
        st.frame();
    }
    // Fifteen frames make 0.5 s, where the curve gives 100 * (1 - 0.03125) = 96.875.
    EXPECT_NEAR(c->x(), 100 * (1 - std::pow(0.5, 5)), 0.5);
    // At rate 0 nothing advances; it goes on from where it stood.
    st.setFrameRate(0);
    const double stood = c->x();
    clock.advance(10);
    st.frame();
    EXPECT_EQ(c->x(), stood);
    // The tween is only half done, but at rate 0 the stage must not ask for frames.
    EXPECT_FALSE(st.wantsFrames());
    st.setFrameRate(30);
    // Half a second is left, which is 15 frames; the sixteenth takes the tween past its end
    // despite rounding, and x must then be exactly 100.
    for (int i = 0; i < 16; ++i) {
        clock.advance(1.0 / 30);
        st.frame();
    }
    EXPECT_EQ(c->x(), 100);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(st.wantsFrames()) << "a settled stage asks for no frame";

    auto gone = std::make_shared<Clip>();
    st.tween(gone, stage::prop::alpha(), 1, 0, 1.0, stage::Ease::Linear);
    // The test gives up its hold on the clip while the tween is still running, and the next frame
    // has to drop the tween.
    gone.reset();
    clock.advance(0.1);
    st.frame();
    EXPECT_EQ(st.runningTweens(), 0u) << "a tween whose clip has gone ends quietly";
}

TEST_F(StageTest, TimersFireOnceInOrderAndNotAfterTheirHandleIsGone) {
    std::vector<int> fired;
    auto t5 = st.singleShot(5.0, [&] { fired.push_back(5); });
    auto t1 = st.singleShot(1.0, [&] { fired.push_back(1); });
    {
        // The handle dies at the end of this block, which cancels the timer before it is due.
        auto dropped = st.singleShot(2.0, [&] { fired.push_back(2); });
    }
    EXPECT_DOUBLE_EQ(st.nextTimerDue(), 1.0);
    // 4.9 s is past the first timer and the cancelled one but short of the third; the next 0.2 s
    // brings the clock to 5.1.
    clock.advance(4.9);
    st.runDueTimers();
    EXPECT_EQ(fired, (std::vector<int>{1}));
    clock.advance(0.2);
    st.runDueTimers();
    // A second run at the same time must not fire the timer again.
    st.runDueTimers();
    EXPECT_EQ(fired, (std::vector<int>{1, 5}));
    // A negative time means that no timer is waiting.
    EXPECT_LT(st.nextTimerDue(), 0);
}

TEST_F(StageTest, BoundsCoverHiddenChildrenAndFollowTransforms) {
    auto group = std::make_shared<Clip>();
    st.root().addChild(group);
    auto a = stage::Shape::rect(QRectF(0, 0, 10, 10), Qt::red);
    auto b = stage::Shape::rect(QRectF(90, 40, 10, 10), Qt::red);
    group->addChild(a);
    group->addChild(b);
    b->hide();
    // The hidden shape ends at 100 across and 50 down, and it still counts.
    EXPECT_EQ(group->bounds(group.get()), QRectF(0, 0, 100, 50));
    group->setPos(5, 5);
    group->setScale(2);
    // The scale works from the group's own origin and the position is added after it: 100 by 50
    // doubles to 200 by 100, starting at 5,5.
    EXPECT_EQ(group->bounds(nullptr), QRectF(5, 5, 200, 100));
    EXPECT_DOUBLE_EQ(group->width(), 200);
    b->setPos(10, 0);
    EXPECT_EQ(group->bounds(group.get()), QRectF(0, 0, 110, 50))
        << "a child's move reaches its parent's bounds";
    // Setting a width changes the scale: the content is now 110 wide, so 55 gives 0.5 in place of
    // the earlier 2.
    group->setWidth(55);
    EXPECT_DOUBLE_EQ(group->scaleX(), 0.5);
}

TEST_F(StageTest, AddingAHeldChildMovesItToTheTop) {
    auto parent = std::make_shared<Clip>();
    auto a = stage::make<Clip>("a");
    auto b = stage::make<Clip>("b");
    parent->addChild(a);
    parent->addChild(b);
    parent->addChild(a);
    ASSERT_EQ(parent->children().size(), 2u);
    EXPECT_EQ(parent->children().back(), a);
    auto other = std::make_shared<Clip>();
    // A clip has one parent at a time, so adding it elsewhere takes it out of the first.
    other->addChild(a);
    EXPECT_FALSE(parent->holds(*a));
    EXPECT_EQ(parent->children().size(), 1u);
}

TEST_F(StageTest, AMaskLimitsTouchesToItsArea) {
    auto content = std::make_shared<Clip>();
    st.root().addChild(content);
    content->addChild(stage::Shape::rect(QRectF(-1000, -1000, 3000, 3000), Qt::blue));
    // The mask covers x from -80 to 560 and y from 0 to 800, while the content reaches far beyond
    // it. The points at x -81 and y 801 therefore miss because of the mask alone.
    auto mask = stage::Shape::rect(QRectF(-80, 0, 640, 800), Qt::red);
    // The mask is added after the content and so lies above it, yet a touch inside it must reach
    // the content.
    st.root().addChild(mask);
    content->setMask(mask);
    EXPECT_EQ(st.pointer().targetAt({-79, 10}), content.get());
    EXPECT_EQ(st.pointer().targetAt({-81, 10}), nullptr);
    EXPECT_EQ(st.pointer().targetAt({300, 801}), nullptr);
    EXPECT_EQ(st.pointer().targetAt({300, 400}), content.get())
        << "the mask itself is never drawn or touched";
}

}  // namespace
