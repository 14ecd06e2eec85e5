// The system's message boxes, shown for real and answered by a timer of the test's thread.
#include "platform/gui/win32/win32_dialogs.h"
#include "platform/text/wide_text_windows.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace platform::gui {
namespace {

struct Shown {
    std::string caption;
    std::string text;
};

Shown shown;
int ticks = 0;

// A message box's text is its static control with the id 0xFFFF.
BOOL CALLBACK answerBox(HWND window, LPARAM) {
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (std::wstring(className) != L"#32770") return TRUE;
    wchar_t caption[256] = {};
    wchar_t text[256] = {};
    GetWindowTextW(window, caption, 256);
    GetDlgItemTextW(window, 0xFFFF, text, 256);
    shown = {utf8Text(caption), utf8Text(text)};
    PostMessageW(window, WM_COMMAND, IDOK, 0);
    return FALSE;
}

// Gives up after three seconds: the box is then closed the same way, and the test fails on what it saw.
void CALLBACK lookForBox(HWND, UINT, UINT_PTR timer, DWORD) {
    if (EnumThreadWindows(GetCurrentThreadId(), answerBox, 0) && ++ticks < 300) return;
    KillTimer(nullptr, timer);
}

TEST(Win32DialogsTest, BoxesCarryTheirCaptionAndText) {
    Win32Dialogs dialogs("tallyard");
    const struct {
        const char* name;
        std::function<void()> show;
        const char* caption;
    } cases[] = {
        {"error box", [&] { dialogs.errorBox("Datei nicht gefunden."); }, "tallyard"},
        {"warning", [&] { dialogs.message(MessageKind::Warning, "Datei nicht gefunden."); }, "Warnung"},
        {"error", [&] { dialogs.message(MessageKind::Error, "Datei nicht gefunden."); }, "Fehler"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shown = {};
        ticks = 0;
        SetTimer(nullptr, 0, 10, lookForBox);
        c.show();
        EXPECT_EQ(shown.caption, c.caption);
        EXPECT_EQ(shown.text, "Datei nicht gefunden.");
    }
}

TEST(Win32DialogsTest, FileFiltersBecomeTheDialogsPairsOfStrings) {
    EXPECT_EQ(win32FileFilter("ini-File|*.ini"), std::wstring(L"ini-File\0*.ini\0\0", 16));
    EXPECT_EQ(win32FileFilter("Text|*.txt;*.log|All|*"), std::wstring(L"Text\0*.txt;*.log\0All\0*\0\0", 24));
}

} // namespace
} // namespace platform::gui
