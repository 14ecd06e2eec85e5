#include "form_fixture.h"

namespace platform::gui::testing {
namespace {

using test_support::gui::hover;
using test_support::gui::showsHover;

// A window that moves, or places itself again, under a pointer that stays still leaves no control highlighted that
// the pointer is no longer over.
TEST_F(FormTest, NoHoverHighlightStaysWhereThePointerNoLongerIs) {
    TrackBar& bar = form->addTrackBar("TrackBar1", {8, 8, 105, 25}, {1, 30, 3});
    Button& button = form->addButton("Button1", {8, 50, 80, 25}, "OK", {}, [] {});
    form->show();
    ASSERT_TRUE(test_support::gui::waitUntilActive(*form));
    for (const Control* control : std::initializer_list<const Control*>{&bar, &button}) {
        SCOPED_TRACE(control->name());
        if (!showsHover(*control)) continue; // the back-end keeps it to itself
        hover(*control);
        ASSERT_TRUE(test_support::gui::waitFor([&] { return *showsHover(*control); }));
        const Rect before = test_support::gui::outerPlace(*form);
        // The pointer ends over the window's empty right half.
        test_support::gui::move(*form, -150, 0);
        ASSERT_TRUE(
            test_support::gui::waitFor([&] { return test_support::gui::outerPlace(*form).left != before.left; }));
        EXPECT_FALSE(*showsHover(*control));
        test_support::gui::move(*form, 150, 0);
    }
}

} // namespace
} // namespace platform::gui::testing
