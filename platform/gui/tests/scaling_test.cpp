#include "platform/gui/scaling.h"

#include <gtest/gtest.h>

namespace platform::gui {
namespace {

TEST(ScalingTest, ScalesEdgesSoThatTouchingBoxesStillTouch) {
    EXPECT_EQ(scaled(Rect{16, 496, 657, 17}, 96), (Rect{16, 496, 657, 17}));
    const Rect upper = scaled(Rect{16, 496, 657, 16}, 120);
    const Rect lower = scaled(Rect{16, 512, 657, 17}, 120);
    EXPECT_EQ(upper.top + upper.height, lower.top);
    EXPECT_EQ(scaled(Rect{1, 1, 1, 1}, 144), (Rect{2, 2, 1, 1}));
    EXPECT_EQ(scaled(-3, 144), -5);
    EXPECT_EQ(scaled(Font{"Arial", 21, Bold}, 120), (Font{"Arial", 26, Bold}));
}

TEST(ScalingTest, GrowsABoxWhereItsTextNeedsMoreRoom) {
    const Size client{685, 570};
    const struct {
        const char* name;
        Rect box;
        Size needed;
        Rect grown;
    } cases[] = {
        {"room enough: unchanged", {24, 56, 641, 17}, {600, 17}, {24, 56, 641, 17}},
        {"descenders: grows downwards", {24, 56, 641, 17}, {300, 19}, {24, 56, 641, 19}},
        {"too narrow: grows on both sides alike", {360, 448, 81, 33}, {91, 30}, {355, 448, 91, 33}},
        {"at the left edge: grows to the right", {2, 10, 40, 17}, {50, 17}, {0, 10, 50, 17}},
        {"at the right edge: kept inside", {640, 10, 40, 17}, {60, 17}, {625, 10, 60, 17}},
        {"at the bottom: kept inside", {16, 560, 100, 10}, {100, 14}, {16, 556, 100, 14}},
        {"wider than the window: as wide as the window", {16, 480, 657, 17}, {700, 17}, {0, 480, 685, 17}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(grownToShow(c.box, c.needed, client), c.grown);
    }
}

} // namespace
} // namespace platform::gui
