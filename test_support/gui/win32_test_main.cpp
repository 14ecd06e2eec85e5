#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

// Window tests need the common controls' classes, as the programs register them at start.
int main(int argc, char** argv) {
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&classes);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
