#include "platform/gui/form.h"

#include <gtest/gtest.h>

namespace platform::gui {
namespace {

TEST(CentringTest, PutsTheWindowInTheMiddleOfTheWorkArea) {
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

} // namespace
} // namespace platform::gui
