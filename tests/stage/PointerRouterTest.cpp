// How touches find their element and travel up the tree: targets, pass-through, bubbling, over/out
// against roll-over/roll-out, the click slop, swipes, merged moves and removal inside a handler.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/Shape.h"
#include "stage/Stage.h"

namespace {

using stage::Clip;
using stage::ClipPtr;
using stage::PointerEvent;
using stage::PointerKind;

// A clip with a solid square of its own, so that it takes touches without children.
class Pad : public Clip {
public:
    explicit Pad(QRectF r) : r_(r) {}

protected:
    QRectF selfBounds() const override { return r_; }

private:
    QRectF r_;
};

// Tests build a small tree of pads, feed the stage's pointer and compare what the handlers noted.
// The connections are declared last and so destroyed first, before the log and the stage that the
// handlers refer to.
struct RouterTest : ::testing::Test {
    stage::ManualClock clock;
    stage::Stage st{clock};
    std::vector<std::string> log;
    stage::Connections connections;

    // The pad stays at its parent's origin, so the rectangle reads in the parent's coordinates. A
    // pad added later lies above its earlier siblings, which decides who is hit where they
    // overlap.
    std::shared_ptr<Pad> pad(const char* name, QRectF r, Clip& parent) {
        auto p = stage::make<Pad>(name, r);
        parent.addChild(p);
        return p;
    }

    // Logs each event as "name.event" in the order the handlers run, so one comparison checks both
    // who was told and when. The handlers keep a reference to the clip, which therefore has to
    // outlive any event sent to it.
    void record(Clip& c) {
        auto note = [this, &c](const char* what) {
            return [this, &c, what](PointerEvent&) { log.push_back(c.name + "." + what); };
        };
        connections += c.pressed.connect(note("press"));
        connections += c.released.connect(note("release"));
        connections += c.clicked.connect(note("click"));
        connections += c.over.connect(note("over"));
        connections += c.out.connect(note("out"));
        connections += c.rollOver.connect(note("rollOver"));
        connections += c.rollOut.connect(note("rollOut"));
    }
};

TEST_F(RouterTest, PressBubblesFromTheTopmostElementToItsParents) {
    auto group = pad("group", QRectF(0, 0, 100, 100), st.root());
    auto lower = pad("lower", QRectF(0, 0, 50, 50), *group);
    auto upper = pad("upper", QRectF(0, 0, 50, 50), *group);
    record(*group);
    record(*lower);
    record(*upper);
    // A press first brings the pointer onto the element, so the over events come before it. Over
    // and press climb from upper to group, while rollOver runs from the outside in. The pad named
    // lower covers the same point but is a sibling beneath, so it hears nothing.
    st.pointer().press({10, 10}, PointerKind::Mouse);
    EXPECT_EQ(log, (std::vector<std::string>{"upper.over", "group.over", "group.rollOver", "upper.rollOver",
                                             "upper.press", "group.press"}));
}

TEST_F(RouterTest, OverlaysThatTakeNoTouchesHandThemToTheirButton) {
    // A button whose caption and icon take no touches, and a disabled overlay above a pad.
    auto button = pad("button", QRectF(0, 0, 40, 40), st.root());
    // The caption reaches to x = 80 while the button's own square ends at 40, so the point at 70
    // is covered by the caption alone.
    auto caption = pad("caption", QRectF(0, 0, 80, 20), *button);
    caption->setMouseEnabled(false);
    EXPECT_EQ(st.pointer().targetAt({70, 10}), button.get()) << "the caption's area counts as the button's";

    auto beneath = pad("beneath", QRectF(200, 0, 50, 50), st.root());
    auto overlay = pad("overlay", QRectF(200, 0, 50, 50), st.root());
    // Same setting as on the caption, but this parent is the root, so the touch falls through to
    // the pad beneath instead of going to the parent.
    overlay->setMouseEnabled(false);
    EXPECT_EQ(st.pointer().targetAt({210, 10}), beneath.get())
        << "an overlay on the root lets touches through";

    // Plain graphics are part of the clip that holds them and cover what lies beneath, unless they are
    // set to let touches through.
    auto holder = stage::make<Clip>("holder");
    st.root().addChild(holder);
    auto under = pad("under", QRectF(300, 0, 50, 50), *holder);
    auto art = stage::Shape::rect(QRectF(300, 0, 50, 50), Qt::red);
    holder->addChild(art);
    EXPECT_EQ(st.pointer().targetAt({310, 10}), holder.get());
    art->setMouseEnabled(false);
    EXPECT_EQ(st.pointer().targetAt({310, 10}), under.get());

    // Hidden clips take no touches but still answer point tests.
    holder->hide();
    EXPECT_EQ(st.pointer().targetAt({310, 10}), nullptr);
    EXPECT_TRUE(holder->hitTestPoint({310, 10}, true));
    EXPECT_FALSE(holder->hitTestPoint({290, 10}, true));
}

TEST_F(RouterTest, OutBubblesOnEveryChangeButRollOutOnlyWhenLeavingTheWhole) {
    auto content = pad("content", QRectF(0, 0, 200, 100), st.root());
    auto a = pad("a", QRectF(0, 0, 50, 50), *content);
    auto b = pad("b", QRectF(100, 0, 50, 50), *content);
    st.pointer().press({10, 10}, PointerKind::Touch);
    // Recording starts after the press, which keeps the over events of the first contact out of
    // the log.
    record(*content);
    // Going from a to b stays inside content, which gets the bubbled out and over of its children
    // but no roll events. The later move to x = 400 leaves its 200 wide area, and only then does
    // rollOut follow.
    st.pointer().move({110, 10}, PointerKind::Touch);
    st.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"content.out", "content.over"}));
    log.clear();
    st.pointer().move({400, 10}, PointerKind::Touch);
    st.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"content.out", "content.rollOut"}));
}

TEST_F(RouterTest, ClickNeedsTheSameElementAndAShortTravel) {
    struct Case {
        QPointF releaseAt;
        QPointF via;
        bool click;
    };
    // The farthest travel counts, not the distance between press and release. From x = 20, a trip
    // to 28 still clicks, while one to 45 and back to 20 does not.
    const Case cases[] = {
        {{20, 20}, {20, 20}, true},     // a tap
        {{28, 20}, {28, 20}, true},     // within the slop
        {{20, 20}, {45, 20}, false},    // went away and came back: a scroll, not a click
        {{120, 20}, {120, 20}, false},  // released on another element
    };
    auto button = pad("button", QRectF(0, 0, 100, 100), st.root());
    auto other = pad("other", QRectF(100, 0, 100, 100), st.root());
    int clicks = 0;
    connections += button->clicked.connect([&](PointerEvent&) { ++clicks; });
    for (const Case& c : cases) {
        clicks = 0;
        st.pointer().press({20, 20}, PointerKind::Mouse);
        st.pointer().move(c.via, PointerKind::Mouse);
        st.pointer().release(c.releaseAt, PointerKind::Mouse);
        EXPECT_EQ(clicks, c.click ? 1 : 0) << c.via.x() << " -> " << c.releaseAt.x();
    }
}

TEST_F(RouterTest, MovesAreMergedToOnePerFrameAndAPendingOneComesBeforeTheRelease) {
    auto content = pad("content", QRectF(0, 0, 400, 400), st.root());
    std::vector<double> seen;
    connections += content->moved.connect([&](PointerEvent& e) { seen.push_back(e.stagePos.x()); });
    connections += content->released.connect([&](PointerEvent&) { seen.push_back(-1); });
    // The move to 20 is overwritten by the one to 30 before the frame, so only 30 arrives. The
    // move to 40 is still waiting when the finger lifts and is delivered ahead of the release,
    // noted as -1; otherwise a drag would miss its last position.
    st.pointer().press({10, 10}, PointerKind::Touch);
    st.pointer().move({20, 10}, PointerKind::Touch);
    st.pointer().move({30, 10}, PointerKind::Touch);
    EXPECT_TRUE(st.wantsFrames());
    st.frame();
    st.pointer().move({40, 10}, PointerKind::Touch);
    st.pointer().release({40, 10}, PointerKind::Touch);
    EXPECT_EQ(seen, (std::vector<double>{30, 40, -1}));
}

TEST_F(RouterTest, ALiftedFingerLeavesNothingLit) {
    auto button = pad("button", QRectF(0, 0, 100, 100), st.root());
    bool lit = false;
    connections += button->rollOver.connect([&](PointerEvent&) { lit = true; });
    connections += button->rollOut.connect([&](PointerEvent&) { lit = false; });
    // A lifted finger is no longer anywhere, so the release itself has to send rollOut. Without it
    // a button lit by rollOver would stay lit.
    st.pointer().press({10, 10}, PointerKind::Touch);
    EXPECT_TRUE(lit);
    st.pointer().release({10, 10}, PointerKind::Touch);
    EXPECT_FALSE(lit);
    // With a mouse the pointer stays over the button after the release.
    st.pointer().press({10, 10}, PointerKind::Mouse);
    st.pointer().release({10, 10}, PointerKind::Mouse);
    EXPECT_TRUE(lit);
}

TEST_F(RouterTest, ACancelledPressEndsWithoutAReleaseOrAClick) {
    auto button = pad("button", QRectF(0, 0, 100, 100), st.root());
    record(*button);
    st.pointer().press({10, 10}, PointerKind::Touch);
    log.clear();
    st.pointer().cancel();
    EXPECT_EQ(log, (std::vector<std::string>{"button.out", "button.rollOut"}))
        << "a second finger fires no release, so buttons that act on release stay quiet";
}

TEST_F(RouterTest, AQuickSidewaysStrokeIsASwipeWhenGesturesAreOn) {
    auto content = pad("content", QRectF(0, 0, 480, 800), st.root());
    std::vector<int> swipes;
    connections += content->swiped.connect([&](stage::GestureEvent& e) { swipes.push_back(e.offsetX); });
    // No move is sent, so the stroke is judged by its two end points and the time between them,
    // which the manual clock sets exactly.
    auto stroke = [&](QPointF from, QPointF to, double seconds) {
        st.pointer().press(from, PointerKind::Touch);
        clock.advance(seconds);
        st.pointer().release(to, PointerKind::Touch);
    };
    stroke({300, 400}, {100, 410}, 0.2);
    EXPECT_TRUE(swipes.empty()) << "gestures are off until the app turns them on";
    st.pointer().setGesturesEnabled(true);
    // The same stroke as before, so the switch alone makes the difference. It runs 200 to the left
    // and 10 down, and offsetX reports -1: the direction, not the distance.
    stroke({300, 400}, {100, 410}, 0.2);  // leftward
    stroke({100, 400}, {300, 390}, 0.2);  // rightward
    stroke({100, 400}, {300, 400}, 1.0);  // too slow
    stroke({100, 400}, {130, 400}, 0.1);  // too short
    stroke({100, 400}, {200, 500}, 0.1);  // too steep
    EXPECT_EQ(swipes, (std::vector<int>{-1, 1}));
}

TEST_F(RouterTest, AClipMayRemoveItselfInsideItsOwnHandler) {
    auto parent = pad("parent", QRectF(0, 0, 100, 100), st.root());
    auto child = pad("child", QRectF(0, 0, 100, 100), *parent);
    std::weak_ptr<Clip> watch = child;
    bool parentSaw = false;
    connections += child->pressed.connect([&](PointerEvent& e) { e.currentTarget->removeFromParent(); });
    connections += parent->pressed.connect([&](PointerEvent&) { parentSaw = true; });
    // Drops the test's own pointer, leaving the parent as the owner. When the handler removes the
    // clip, the router has to keep it alive until the event has finished its way up.
    child.reset();
    st.pointer().press({10, 10}, PointerKind::Mouse);
    EXPECT_TRUE(parentSaw) << "the event goes on up the path it started on";
    EXPECT_TRUE(parent->children().empty());
    // The weak pointer is checked only after the release, when the whole press is over. If it were
    // still alive then, something would be holding on to a removed clip.
    st.pointer().release({10, 10}, PointerKind::Mouse);
    EXPECT_TRUE(watch.expired()) << "once the event is done nothing holds the removed clip";
}

TEST_F(RouterTest, FreeDragFollowsThePointer) {
    auto flyer = pad("flyer", QRectF(0, 0, 100, 100), st.root());
    flyer->setPos(50, 50);
    st.pointer().press({60, 60}, PointerKind::Touch);
    st.pointer().startDrag(flyer);
    // The press at 60, 60 took hold 10 units in from the flyer's corner at 50, 50 on both axes.
    // That distance is kept, so the pointer at 90, 160 puts the corner at 80, 150 and the flyer
    // does not jump to the finger.
    st.pointer().move({90, 160}, PointerKind::Touch);
    st.frame();
    EXPECT_EQ(flyer->pos(), QPointF(80, 150));
    st.pointer().stopDrag();
    st.pointer().move({0, 0}, PointerKind::Touch);
    st.frame();
    EXPECT_EQ(flyer->pos(), QPointF(80, 150));
}

}  // namespace
