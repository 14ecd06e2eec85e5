#include "platform/gui/qt/designed_fonts.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

// Window tests need a QApplication; they run on the offscreen platform unless told otherwise, with the fonts the
// programs themselves ask for.
int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", KESTREL_TEST_PLATFORM, 0);
    QApplication app(argc, argv);
    platform::gui::addDesignedFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
