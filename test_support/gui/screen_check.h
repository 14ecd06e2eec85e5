#pragma once

#include "platform/gui/form.h"

namespace test_support::gui {

// Checks that the shown form lies inside its screen's work area, title bar included, once it has taken its place,
// that every control and the text of each lie inside the form, and that no two shown controls overlap where their
// designed places do not. Where a window manager frames windows (KESTREL_TEST_FRAMED=1), the frame is waited for
// first.
void expectOnScreen(const platform::gui::Form& form);

} // namespace test_support::gui
