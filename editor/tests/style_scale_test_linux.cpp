#include "editor_window_fixture.h"
#include "test_support/gui/style_scale_check.h"

namespace editor::testing {
namespace {

TEST_F(EditorWindowTest, OpensOnTheScreenLaidOutAtItsStylesScale) {
    oneInstallation();
    create();
    ASSERT_TRUE(shown());
    test_support::gui::expectStyleAtTheLayoutsScale(form->window());
}

} // namespace
} // namespace editor::testing
