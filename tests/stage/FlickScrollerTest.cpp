// Drag and fling: the coast of the map's hub form against its worked figures, the dialog form's stop
// test, spring-backs and their first frames in every form, and the two mended faults (a drag that died
// between children, a spring-back that cut off a new drag).

#include <gtest/gtest.h>

#include "stage/FlickScroller.h"
#include "stage/Shape.h"
#include "stage/Stage.h"

namespace {

using stage::FlickScroller;
using stage::PointerKind;

// A content clip with two children side by side, like map labels on the map.
struct FlickTest : ::testing::Test {
    stage::ManualClock clock;
    stage::Stage st{clock};
    std::shared_ptr<stage::Clip> content = std::make_shared<stage::Clip>();
    std::shared_ptr<stage::Clip> left = std::make_shared<stage::Clip>();
    std::shared_ptr<stage::Clip> right = std::make_shared<stage::Clip>();

    FlickTest() {
        content->addChild(stage::Shape::rect(QRectF(-5000, -5000, 10000, 10000), Qt::white));
        left->addChild(stage::Shape::rect(QRectF(0, 0, 100, 100), Qt::red));
        right->addChild(stage::Shape::rect(QRectF(100, 0, 100, 100), Qt::blue));
        content->addChild(left);
        content->addChild(right);
        st.root().addChild(content);
    }

    static FlickScroller::Settings mapSettings() {
        FlickScroller::Settings s;
        s.x = {true, -2000, 2000, -1999, 2001};
        s.y = {true, -1500, 1500, -1499, 1501};
        s.rub = 1.33355;
        s.form = FlickScroller::Form::Hub;
        s.limitChain = FlickScroller::LimitChain::OnePerTick;
        s.tweenEndUnbindsAll = true;
        return s;
    }

    void frame() {
        clock.advance(1.0 / 30);
        st.frame();
    }

    // Drags by `step` in one move and lets go; returns the ticks the glide ran.
    int fling(QPointF from, QPointF step) {
        st.pointer().press(from, PointerKind::Touch);
        st.pointer().move(from + step, PointerKind::Touch);
        frame();
        st.pointer().release(from + step, PointerKind::Touch);
        int ticks = 0;
        while (st.enterFrame.hasHandlers() && ticks < 1000) {
            frame();
            ++ticks;
        }
        return ticks;
    }
};

TEST_F(FlickTest, MapCoastMatchesTheWorkedFigures) {
    FlickScroller map(st, content, mapSettings());
    const double x0 = content->x(), y0 = content->y();
    EXPECT_EQ(fling({50, 50}, {20, 20}), 19);
    EXPECT_NEAR(content->x() - x0 - 20, 59.71, 0.01);
    EXPECT_EQ(content->y() - y0 - 20, 70);

    content->setPos(0, 0);
    fling({50, 300}, {-20, -20});
    EXPECT_EQ(content->y() + 20, -51) << "upward coasts stand still below one unit a tick";

    // A fling along one axis only moves once and stops, since the other axis is already still.
    content->setPos(0, 0);
    EXPECT_EQ(fling({50, 50}, {0, 30}), 1);
    EXPECT_EQ(content->y(), 30 + std::ceil(30 / 1.33355));
}

TEST_F(FlickTest, DialogFormTestsTheStopFirstAndEndsAtALimit) {
    FlickScroller::Settings s;
    s.y = {true, -600, 0, -599, 1};
    s.rub = 1.5;
    s.form = FlickScroller::Form::Dialog;
    int hides = 0;
    s.hideScrollbar = [&] { ++hides; };
    FlickScroller list(st, content, s);
    content->setPos(0, -100);
    // A release without a move gets no step in the dialog form.
    st.pointer().press({50, 50}, PointerKind::Touch);
    st.pointer().release({50, 50}, PointerKind::Touch);
    frame();
    EXPECT_EQ(content->y(), -100);
    EXPECT_FALSE(list.gliding());
    EXPECT_EQ(hides, 1);
    // A coast that reaches the bottom limit is set to its rest and ends there.
    fling({50, 300}, {0, -200});
    EXPECT_EQ(content->y(), -599);
    EXPECT_FALSE(list.gliding());
}

TEST_F(FlickTest, TheFractionalCoastCutsDownToFourDecimals) {
    FlickScroller::Settings s;
    s.y = {true, -100000, 100000, -99999, 100001};
    s.rub = 1.215;
    s.form = FlickScroller::Form::Dialog;
    s.rounding = FlickScroller::Rounding::FourDecimals;
    FlickScroller list(st, content, s);
    fling({50, 400}, {0, -30});
    // Each step is floor(v * 10000) / 10000 of v = -30 / 1.215^k, until |v| falls below 0.1.
    double expected = -30, v = -30;
    while (std::abs(v) >= 0.1) {
        v /= 1.215;
        expected += std::floor(v * 10000) / 10000;
    }
    EXPECT_NEAR(content->y(), expected, 1e-9);
}

TEST_F(FlickTest, ReleasePastALimitEasesBackToItsRest) {
    FlickScroller map(st, content, mapSettings());
    st.pointer().press({50, 50}, PointerKind::Touch);
    st.pointer().move({50, 1650}, PointerKind::Touch);
    frame();
    st.pointer().move({50, 1650}, PointerKind::Touch);
    frame();
    st.pointer().release({50, 1650}, PointerKind::Touch);
    EXPECT_TRUE(map.springingBack());
    for (int i = 0; i < 45; ++i) frame();
    EXPECT_EQ(content->y(), 1501);
}

// Let go past an end, the content eases back from where it was let go: from the release on, each frame
// only brings it nearer its rest, the first frame does not show the rest yet, and it comes to the rest.
// Each form is let go while the finger still pulls outward and while it flicks back toward the rest.
TEST_F(FlickTest, ReleasePastAnEndEasesFromTheReleaseStraightToTheRest) {
    struct Form {
        const char* name;
        FlickScroller::Settings settings;
    };
    auto vertical = [](int low, int high, int lowRest, int highRest, double rub, FlickScroller::Form form) {
        FlickScroller::Settings s;
        s.y = {true, low, high, lowRest, highRest};
        s.rub = rub;
        s.form = form;
        return s;
    };
    FlickScroller::Settings phoneBook = vertical(-1200, -220, -1199, -219, 1.235, FlickScroller::Form::Hub);
    phoneBook.topSpringTo = -220;
    phoneBook.tweenEndUnbindsAll = phoneBook.eraseUnbindsAll = true;
    const Form forms[] = {
        {"a list", vertical(-3000, -220, -2999, -219, 1.215, FlickScroller::Form::Dialog)},
        {"the hub", vertical(-1500, -285, -1499, -284, 1.235, FlickScroller::Form::Hub)},
        {"the map", mapSettings()},
        {"the phone book", phoneBook},
    };
    for (const Form& f : forms) {
        for (const bool top : {true, false}) {
            for (const double flickBack : {0.0, 90.0}) {
                SCOPED_TRACE(std::string(f.name) + (top ? ", past the top" : ", past the bottom") +
                             (flickBack > 0 ? ", flicked back" : ", pulled"));
                FlickScroller scroller(st, content, f.settings);
                const auto& y = f.settings.y;
                const double rest = top ? f.settings.topSpringTo.value_or(y.highRest) : y.lowRest;
                const double out = top ? 1 : -1;  // the way past this end
                content->setPos(0, (top ? y.highRest : y.lowRest) - 100 * out);
                QPointF at(240, 400);
                st.pointer().press(at, PointerKind::Touch);
                for (int i = 0; i < 10; ++i) {
                    at.ry() += 40 * out;
                    st.pointer().move(at, PointerKind::Touch);
                    frame();
                }
                if (flickBack > 0) {
                    at.ry() -= flickBack * out;
                    st.pointer().move(at, PointerKind::Touch);
                    frame();
                }
                st.pointer().release(at, PointerKind::Touch);
                ASSERT_TRUE(scroller.springingBack());
                double before = content->y();
                for (int i = 0; i < 60 && st.wantsFrames(); ++i) {
                    frame();
                    EXPECT_LE(std::abs(content->y() - rest), std::abs(before - rest)) << "frame " << i + 1;
                    if (i == 0) {
                        EXPECT_NE(content->y(), rest) << "the first frame eases, it does not jump";
                    }
                    before = content->y();
                }
                EXPECT_EQ(content->y(), rest);
                EXPECT_FALSE(st.wantsFrames());
            }
        }
    }
}

TEST_F(FlickTest, ADragGoesOnAcrossChildrenAndEndsWhenThePointerLeavesTheWhole) {
    // At zoom 2 the content moves twice as far as the finger, so the finger passes over its children.
    auto zoomLayer = std::make_shared<stage::Clip>();
    st.root().addChild(zoomLayer);
    zoomLayer->addChild(content);
    zoomLayer->setScale(2);
    FlickScroller map(st, content, mapSettings());
    st.pointer().press({50, 50}, PointerKind::Touch);  // on `left`
    EXPECT_EQ(st.pointer().targetAt({50, 50}), left.get());
    st.pointer().move({150, 50}, PointerKind::Touch);  // `left` has moved away from under the finger
    frame();
    EXPECT_EQ(st.pointer().targetAt({150, 50}), content.get());
    st.pointer().move({260, 60}, PointerKind::Touch);
    frame();
    EXPECT_TRUE(map.dragging()) << "passing from one child to another does not end the drag";
    EXPECT_EQ(content->x(), 210);
    // Leaving the content as a whole (onto something drawn above it) ends the drag into a glide.
    auto bar = std::make_shared<stage::Clip>();
    bar->addChild(stage::Shape::rect(QRectF(0, 700, 480, 100), Qt::black));
    st.root().addChild(bar);
    st.pointer().move({300, 750}, PointerKind::Touch);
    frame();
    EXPECT_FALSE(map.dragging());
    EXPECT_TRUE(map.gliding());
}

TEST_F(FlickTest, APressStopsTheGlideAndARunningSpringBack) {
    FlickScroller map(st, content, mapSettings());
    content->setPos(0, 1600);  // past the top limit
    st.pointer().press({50, 50}, PointerKind::Touch);
    st.pointer().release({50, 50}, PointerKind::Touch);
    frame();
    ASSERT_TRUE(map.springingBack());
    // A new drag during the spring-back follows the finger to its end and is not cut off.
    st.pointer().press({50, 50}, PointerKind::Touch);
    EXPECT_FALSE(map.springingBack());
    for (int i = 0; i < 40; ++i) {
        st.pointer().move({50.0 + i, 50}, PointerKind::Touch);
        frame();
    }
    EXPECT_TRUE(map.dragging());
    EXPECT_EQ(content->x(), 39);
}

}  // namespace
