#include "form_fixture.h"

namespace platform::gui::testing {
namespace {

using test_support::gui::hasFocus;
using test_support::gui::Key;
using test_support::gui::press;

struct TabOrderTest : FormTest {
    Button& a = form->addButton("A", {8, 8, 60, 25}, "A", {}, [] {});
    EditBox& b = form->addEditBox("B", {8, 40, 60, 22}, {}, 2);
    Button& c = form->addButton("C", {8, 72, 60, 25}, "C", {}, [] {});
    TrackBar& d = form->addTrackBar("D", {8, 104, 105, 25}, {1, 30, 3});

    // Tab from the focused control, forwards or back, through `expected`.
    void expectTabs(bool back, const std::vector<const Control*>& expected) {
        for (const Control* next : expected) {
            press(*form, Key::Tab, back);
            EXPECT_TRUE(hasFocus(*next)) << (back ? "Shift+Tab to " : "Tab to ") << next->name();
        }
    }
};

TEST_F(TabOrderTest, TheFirstHasTheFocusWhenTheWindowOpensAndTabCyclesThroughTheOrderAlone) {
    form->setTabOrder({&d, &b});
    form->show();
    ASSERT_TRUE(test_support::gui::waitUntilActive(*form));
    EXPECT_TRUE(hasFocus(d));
    expectTabs(false, {&b, &d, &b});
    expectTabs(true, {&d, &b});
}

TEST_F(TabOrderTest, ANewOrderInTheActiveWindowTakesTheFocusAndGivesBackTheControlsItNames) {
    form->setTabOrder({&c});
    form->show();
    ASSERT_TRUE(test_support::gui::waitUntilActive(*form));
    expectTabs(false, {&c});

    form->setTabOrder({&b, &a, &c, &d});
    EXPECT_TRUE(hasFocus(b));
    expectTabs(false, {&a, &c, &d, &b});
}

} // namespace
} // namespace platform::gui::testing
