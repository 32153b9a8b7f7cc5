#include <gtest/gtest.h>

#include "hosts/browser/PointerTracker.h"

namespace hosts {
namespace {

using Phase = engine::PointerInput::Phase;

// What the program hears, written as "id:phase" each.
std::string heard(const PointerTracker::Inputs& inputs) {
    static constexpr const char* NAMES[] = {"hover", "began", "moved", "ended", "left"};
    std::string text;
    for (const engine::PointerInput& input : inputs) {
        text += (text.empty() ? "" : " ") + std::to_string(input.id) + ":" +
                NAMES[static_cast<int>(input.phase)];
    }
    return text;
}

TEST(PointerTracker, TheMouseHoversUntilPressedAndDragsUntilReleased) {
    PointerTracker pointers;
    const engine::Point at{10, 20};
    EXPECT_EQ(heard(pointers.mouseMove(at, true)), "0:hover");
    EXPECT_EQ(heard(pointers.mouseMove(at, false)), "");
    EXPECT_EQ(heard(pointers.mouseDown(at)), "0:began");
    EXPECT_EQ(heard(pointers.mouseMove(at, true)), "0:moved");
    EXPECT_EQ(heard(pointers.mouseUp(at, true)), "0:ended");
    EXPECT_EQ(heard(pointers.mouseUp(at, true)), "");
    EXPECT_EQ(heard(pointers.mouseLeave(at)), "0:left");
}

TEST(PointerTracker, ADragThatLeavesTheCanvasEndsWhereTheButtonComesUp) {
    PointerTracker pointers;
    pointers.mouseDown({5, 5});
    EXPECT_EQ(heard(pointers.mouseLeave({-1, 5})), "");
    EXPECT_EQ(heard(pointers.mouseMove({-30, 5}, false)), "0:moved");
    const auto released = pointers.mouseUp({-40, 5}, false);
    EXPECT_EQ(heard(released), "0:ended 0:left");
    EXPECT_EQ(released.front().position, (engine::Point{-40, 5}));
}

TEST(PointerTracker, FingersTakeTheSmallestFreeNumberAndKeepIt) {
    PointerTracker pointers;
    const engine::Point at{1, 1};
    // The browser's identifiers are its own; the program's numbers start at 1.
    EXPECT_EQ(heard(pointers.touchStart(70, at)), "1:began");
    EXPECT_EQ(heard(pointers.touchStart(71, at)), "2:began");
    EXPECT_EQ(heard(pointers.touchEnd(70, at)), "1:ended");
    EXPECT_EQ(heard(pointers.touchMove(71, at)), "2:moved");
    EXPECT_EQ(heard(pointers.touchStart(72, at)), "1:began");
    EXPECT_EQ(heard(pointers.touchMove(70, at)), "");
    EXPECT_EQ(heard(pointers.touchStart(71, at)), "");
}

} // namespace
} // namespace hosts
