#pragma once

#include "platform/gui/form.h"

namespace test_support::gui {

// Checks that the shown form is laid out at the scale that Qt draws its style's parts at, one logical pixel per
// design pixel: each control's font has its designed size. Where Qt's scaling is one device pixel per logical pixel
// or less, a screen smaller than the design may lay it out smaller still, and nothing is checked.
void expectStyleAtTheLayoutsScale(const platform::gui::Form& form);

} // namespace test_support::gui
