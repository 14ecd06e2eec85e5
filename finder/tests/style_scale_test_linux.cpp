#include "finder_window_fixture.h"
#include "test_support/gui/style_scale_check.h"

namespace finder::testing {
namespace {

TEST_F(FinderWindowTest, OpensOnTheScreenLaidOutAtItsStylesScale) {
    createShown();
    test_support::gui::expectStyleAtTheLayoutsScale(form->window());
}

} // namespace
} // namespace finder::testing
