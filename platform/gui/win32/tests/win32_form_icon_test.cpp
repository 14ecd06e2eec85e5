// The form's window class carries the program's icon, resource 1, which this test executable links in as the
// programs do: the big icon, and the small one that the system looks up in the same resource, each the drawing made
// for its size rather than one scaled to it.
#include "platform/gui/win32/win32_form.h"
#include "test_support/recording_dialogs.h"

#include <windows.h>

#include <gtest/gtest.h>
#include <vector>

namespace platform::gui {
namespace {

// The icon drawn over black into a 32-bit bitmap of its own size: its pixels, and its width.
struct Drawn {
    int width = 0;
    std::vector<DWORD> pixels;
};

Drawn drawn(HICON icon) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return {};
    BITMAP bitmap{};
    GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    const int size = bitmap.bmWidth;

    BITMAPINFO format{};
    format.bmiHeader = {sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP target = CreateDIBSection(memory, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, target);
    DrawIconEx(memory, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    GdiFlush();
    Drawn result{size, std::vector<DWORD>(static_cast<const DWORD*>(bits),
                                          static_cast<const DWORD*>(bits) + static_cast<std::size_t>(size) * size)};
    SelectObject(memory, previous);
    DeleteObject(target);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return result;
}

// The icon group's own image for exactly this size.
HICON ownDrawing(int size) {
    HMODULE self = GetModuleHandleW(nullptr);
    HRSRC groupFound = FindResourceW(self, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14));
    if (!groupFound) return nullptr;
    auto* group = static_cast<BYTE*>(LockResource(LoadResource(self, groupFound)));
    const int id = LookupIconIdFromDirectoryEx(group, TRUE, size, size, LR_DEFAULTCOLOR);
    HRSRC imageFound = FindResourceW(self, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(3));
    if (!imageFound) return nullptr;
    return CreateIconFromResourceEx(static_cast<BYTE*>(LockResource(LoadResource(self, imageFound))),
                                    SizeofResource(self, imageFound), TRUE, 0x00030000, size, size, LR_DEFAULTCOLOR);
}

TEST(Win32FormIconTest, ClassIconsAreTheProgramsOwnDrawingsForTheSystemsSizes) {
    test_support::RecordingDialogs dialogs;
    const Win32Form form({"Form1", "Test", Border::Fixed, 300, 200, {}, {"MS Sans Serif", 11}}, dialogs);
    const struct {
        const char* name;
        int index;
        int size;
    } cases[] = {
        {"big", GCLP_HICON, GetSystemMetrics(SM_CXICON)},
        {"small", GCLP_HICONSM, GetSystemMetrics(SM_CXSMICON)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Drawn classIcon = drawn(reinterpret_cast<HICON>(GetClassLongPtrW(form.handle(), c.index)));
        HICON own = ownDrawing(c.size);
        ASSERT_NE(own, nullptr);
        const Drawn expected = drawn(own);
        DestroyIcon(own);
        EXPECT_EQ(classIcon.width, c.size);
        EXPECT_TRUE(classIcon.pixels == expected.pixels) << "not the drawing made for " << c.size << " pixels";
    }
}

} // namespace
} // namespace platform::gui
