#include "platform/gui/qt/designed_fonts.h"
#include "platform/gui/qt/scale_choice.h"
#include "tested_window.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

// Window tests need a QApplication; they run on the offscreen platform unless told otherwise, at the scaling and
// with the fonts the programs themselves choose.
int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", KESTREL_TEST_PLATFORM, 0);
    const platform::gui::ScaleChoice scale(argc, argv, test_support::gui::testedWindow());
    QApplication app(argc, argv);
    scale.giveBackUserSetting();
    platform::gui::addDesignedFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
