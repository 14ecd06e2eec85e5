#include "style_scale_check.h"

#include "platform/gui/qt/qt_controls.h"
#include "platform/gui/qt/qt_form.h"

#include <gtest/gtest.h>

namespace test_support::gui {

void expectStyleAtTheLayoutsScale(const platform::gui::Form& form) {
    if (platform::gui::widgetOf(form)->devicePixelRatioF() <= 1) return;
    for (const platform::gui::Control* control : form.controls()) {
        if (control->font().family.empty()) continue;
        EXPECT_EQ(platform::gui::widgetOf(*control)->font().pixelSize(), control->font().pixelHeight)
            << control->name() << " is laid out at another scale than the style's parts";
    }
}

} // namespace test_support::gui
