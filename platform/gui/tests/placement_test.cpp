#include "platform/gui/placement.h"

#include <gtest/gtest.h>
#include <ostream>

namespace platform::gui {

void PrintTo(const Placement& p, std::ostream* out) {
    *out << "dpi " << p.dpi << ", outer " << p.outer.left << "," << p.outer.top << " " << p.outer.width << "x"
         << p.outer.height << ", client " << p.client.width << "x" << p.client.height;
}

namespace {

TEST(PlacementTest, CentredPutsTheWindowInTheMiddleOfTheWorkArea) {
    const struct {
        const char* name;
        Rect area;
        int width, height;
        Point corner;
    } cases[] = {
        {"whole screen", {0, 0, 1280, 1024}, 685, 570, {297, 227}},
        {"task bar on the left and at the top", {48, 30, 1232, 994}, 400, 300, {464, 377}},
        {"second screen to the right", {1280, 0, 1920, 1040}, 640, 480, {1920, 280}},
        {"larger than the area: overhangs on both sides", {0, 0, 800, 600}, 1000, 700, {-100, -50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(centredIn(c.area, c.width, c.height), c.corner);
    }
}

// The two windows: the editor's fixed client area, centred; the finder's outer size at its designed corner. The
// finder's controls reach to 673, 425: its least client area, 680 x 441, holds them.
WindowDesign editor() {
    return {{685, 570}, false, std::nullopt};
}
WindowDesign finder(Point corner = {254, 204}) {
    return {{696, 480}, true, corner};
}

// Screens in Win32's units (device pixels, the dpi scales) and in Qt's (logical pixels, the design's own size is
// below 96).
TEST(PlacementTest, OpensInsideTheWorkAreaAtTheLargestScalingThatFits) {
    const Frame openbox{1, 20, 1, 1};
    const struct {
        const char* name;
        WindowDesign design;
        Screen screen;
        Frame frame;
        Placement placed;
    } cases[] = {
        {"1280x800 at 1: as designed, centred",
         editor(),
         {{0, 0, 1280, 800}, 96, 96},
         {8, 31, 8, 8},
         {96, {289, 95, 701, 609}, {685, 570}}},
        {"Qt, 1280x800 at 1.5: too tall, laid out smaller, title bar on the screen",
         editor(),
         {{0, 0, 853, 533}, 96, 64},
         openbox,
         {86, {118, 0, 616, 532}, {614, 511}}},
        {"Qt, 1280x800 at 1.25: the finder moves up just enough",
         finder(),
         {{0, 0, 1024, 640}, 96, 77},
         openbox,
         {96, {254, 160, 696, 480}, {694, 459}}},
        {"a shadow counted as frame does not cut the finder's controls",
         finder(),
         {{0, 0, 1280, 800}, 96, 96},
         {38, 59, 38, 38},
         {96, {254, 204, 756, 538}, {680, 441}}},
        {"Windows, 1280x800 at 150 %, task bar: the finder moves left and up",
         finder(),
         {{0, 0, 1280, 752}, 144, 96},
         {11, 45, 11, 11},
         {144, {236, 32, 1044, 720}, {1022, 664}}},
        {"Windows, 1366x768 at 125 %: the editor at 117 dpi",
         editor(),
         {{0, 0, 1366, 728}, 120, 96},
         {3, 29, 3, 3},
         {117, {262, 0, 841, 727}, {835, 695}}},
        {"Windows, 1920x1080 at 200 %: the editor at 168 dpi",
         editor(),
         {{0, 0, 1920, 1040}, 192, 96},
         {4, 38, 4, 4},
         {168, {356, 0, 1207, 1040}, {1199, 998}}},
        {"Windows, 2560x1600 at 200 %: as designed",
         editor(),
         {{0, 0, 2560, 1560}, 192, 96},
         {4, 38, 4, 4},
         {192, {591, 189, 1378, 1182}, {1370, 1140}}},
        {"panels on the left and at the top: centred in what is left",
         editor(),
         {{48, 30, 1232, 770}, 96, 96},
         openbox,
         {96, {320, 119, 687, 591}, {685, 570}}},
        {"a designed corner under a panel moves out from under it",
         finder({0, 0}),
         {{48, 30, 1232, 770}, 96, 96},
         openbox,
         {96, {48, 30, 696, 480}, {694, 459}}},
        {"second screen to the right",
         editor(),
         {{1280, 0, 1920, 1040}, 96, 96},
         {4, 30, 4, 4},
         {96, {1893, 218, 693, 604}, {685, 570}}},
        {"too small at the design's size: kept at it, title bar on the screen",
         editor(),
         {{0, 0, 1024, 576}, 96, 96},
         openbox,
         {96, {168, 0, 687, 591}, {685, 570}}},
        {"Qt, 1024x600 at 1.5: never smaller than the design's size",
         editor(),
         {{0, 0, 683, 400}, 96, 64},
         openbox,
         {64, {112, 0, 459, 401}, {457, 380}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(placeOnScreen(c.design, c.screen, c.frame), c.placed);
    }
}

} // namespace
} // namespace platform::gui
