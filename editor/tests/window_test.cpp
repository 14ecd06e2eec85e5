#include "editor_window_fixture.h"
#include "test_support/gui/screen_check.h"
#include "test_support/gui/tested_window.h"

namespace editor::testing {
namespace {

// The screen tests run at the scaling that the program chooses for its window.
[[maybe_unused]] const bool tested = test_support::gui::registerTestedWindow(designOf(TForm1::windowSettings()));

TEST_F(EditorWindowTest, OpensOnTheScreenWithEveryControlAndItsTextInside) {
    for (int installations : {1, 2}) {
        SCOPED_TRACE(installations == 1 ? "editing" : "choosing");
        if (installations == 1)
            oneInstallation();
        else
            writeRegistry({gameFolder("first"), gameFolder("second")});
        create();
        ASSERT_TRUE(shown());
        expectOnScreen(form->window());
        form.reset();
    }
}

} // namespace
} // namespace editor::testing
