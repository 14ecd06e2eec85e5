#include "editor_window_fixture.h"
#include "test_support/gui/screen_check.h"

namespace editor::testing {
namespace {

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
