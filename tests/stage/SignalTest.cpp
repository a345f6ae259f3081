// Handlers that change the signal while it calls them: unbinding, and freeing the signal's owner,
// also from inside a nested call.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "stage/Signal.h"

namespace {

struct Owner {
    stage::Signal<int> sig;
};

TEST(SignalTest, UnboundHandlersAreSkippedAndPruned) {
    stage::Signal<int> sig;
    std::vector<int> heard;
    stage::Connection second;
    auto first = sig.connect([&](int v) {
        heard.push_back(v);
        second.disconnect();
    });
    second = sig.connect([&](int v) { heard.push_back(-v); });
    sig.emit(1);
    sig.emit(2);
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    EXPECT_EQ(sig.handlerCount(), 1u);
}

TEST(SignalTest, AHandlerMayFreeTheSignalsOwner) {
    // Under the sanitizers a touch of the freed signal after the handler fails the test.
    for (bool nested : {false, true}) {
        auto owner = std::make_unique<Owner>();
        std::vector<int> heard;
        std::vector<stage::Connection> bound;
        bound.push_back(owner->sig.connect([&](int v) {
            heard.push_back(v);
            if (v == 1 && nested) {
                owner->sig.emit(2);
            } else {
                owner.reset();
            }
        }));
        bound.push_back(owner->sig.connect([&](int v) { heard.push_back(10 + v); }));
        owner->sig.emit(1);
        EXPECT_FALSE(owner);
        // The handler bound after the one that freed the owner is not called any more.
        EXPECT_EQ(heard, nested ? (std::vector<int>{1, 2}) : (std::vector<int>{1})) << nested;
    }
}

}  // namespace
