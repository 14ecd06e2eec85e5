#pragma once

#include "platform/gui/placement.h"

namespace test_support::gui {

// The design of the main window that a window test executable shows, for its main to choose the scaling as the
// program's start-up does. A program's window tests register its window as they start; an executable that
// registers none shows its windows at the desktop's scaling.
bool registerTestedWindow(const platform::gui::WindowDesign& design);
const platform::gui::WindowDesign& testedWindow();

} // namespace test_support::gui
