#include "platform/gui/qt/display_choice.h"

#include <gtest/gtest.h>

namespace platform::gui {
namespace {

TEST(DisplayChoiceTest, XFirstThenWaylandAfterWhatTheUserChose) {
    const struct {
        const char* name;
        std::optional<std::string> user;
        bool x, wayland;
        std::string order;
    } cases[] = {
        {"X and Wayland: X first", std::nullopt, true, true, "xcb;wayland"},
        {"Wayland alone", std::nullopt, false, true, "wayland"},
        {"X alone", std::nullopt, true, false, "xcb"},
        {"nothing answers", std::nullopt, false, false, ""},
        {"the user's Wayland first, X after", "wayland", true, true, "wayland;xcb"},
        {"the user's Wayland does not answer: X", "wayland", true, false, "xcb"},
        {"the user's X does not answer: Wayland", "xcb", false, true, "wayland"},
        {"the user's EGL Wayland counts as Wayland", "wayland-egl", true, true, "wayland-egl;xcb"},
        {"options stay with their plugin", "xcb:nograb", true, false, "xcb:nograb"},
        {"a platform without a display is kept", "offscreen", false, false, "offscreen"},
        {"the user's list keeps its order", "xcb;wayland", true, true, "xcb;wayland"},
        {"an empty choice counts as none", "", false, true, "wayland"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platformOrder(c.user, c.x, c.wayland), c.order);
    }
}

} // namespace
} // namespace platform::gui
