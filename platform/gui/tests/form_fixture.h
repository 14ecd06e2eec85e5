#pragma once

#include "platform/gui/form.h"
#include "test_support/gui/driver.h"
#include "test_support/recording_dialogs.h"

#include <gtest/gtest.h>
#include <memory>

namespace platform::gui::testing {

// A shown form of the back-end under test, for a few controls of a test's own.
struct FormTest : ::testing::Test {
    test_support::RecordingDialogs dialogs;
    std::unique_ptr<Form> form =
        makeForm({"Form1", "Test", Border::Fixed, 300, 200, {}, {"MS Sans Serif", 11}}, dialogs);
};

} // namespace platform::gui::testing
