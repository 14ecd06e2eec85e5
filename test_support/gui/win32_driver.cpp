// The Win32 back-end's hands: the messages that the system's controls take from the keyboard and the mouse, sent
// to the real controls, so that their own behaviour (the text limit, the track bar's notifications) is tested.
#include "driver.h"

#include "platform/gui/win32/win32_controls.h"
#include "platform/gui/win32/win32_form.h"
#include "platform/gui/win32/win32_message_loop.h"
#include "platform/text/wide_text_windows.h"

#include <windows.h>

#include <chrono>
#include <commctrl.h>

namespace test_support::gui {
namespace {

using platform::gui::handleOf;

HWND formHandle(const platform::gui::Form& form) {
    return dynamic_cast<const platform::gui::Win32Form&>(form).handle();
}

UINT virtualKey(Key key) {
    switch (key) {
    case Key::Left:
        return VK_LEFT;
    case Key::Right:
        return VK_RIGHT;
    case Key::Up:
        return VK_UP;
    case Key::Down:
        return VK_DOWN;
    case Key::Home:
        return VK_HOME;
    case Key::End:
        return VK_END;
    case Key::PageUp:
        return VK_PRIOR;
    case Key::PageDown:
        return VK_NEXT;
    case Key::Backspace:
        return VK_BACK;
    case Key::Delete:
        return VK_DELETE;
    case Key::Tab:
        return VK_TAB;
    case Key::Space:
        return VK_SPACE;
    case Key::Enter:
        return VK_RETURN;
    }
    return 0;
}

// A modifier key held for the messages sent meanwhile, as the controls read it with GetKeyState.
class Held {
public:
    Held(UINT key, bool down) : key_(key), down_(down) {
        if (down_) set(0x80);
    }
    ~Held() {
        if (down_) set(0);
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

private:
    void set(BYTE state) {
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[key_] = state;
        SetKeyboardState(keys);
    }
    UINT key_;
    bool down_;
};

void keyStroke(HWND window, UINT key) {
    SendMessageW(window, WM_KEYDOWN, key, 1);
    // Backspace edits through its character, as TranslateMessage would make it.
    if (key == VK_BACK) SendMessageW(window, WM_CHAR, VK_BACK, 1);
    SendMessageW(window, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
}

HWND focused(platform::gui::Control& control) {
    HWND window = handleOf(control);
    SetFocus(window);
    return window;
}

// The notifications a track bar sends its parent while the user holds and lets go of its thumb.
void thumbTo(platform::gui::TrackBar& bar, int position, bool moved) {
    HWND window = handleOf(bar);
    HWND parent = GetParent(window);
    const auto scroll = [&](int code, int at) {
        SendMessageW(parent, WM_HSCROLL, MAKEWPARAM(code, at), reinterpret_cast<LPARAM>(window));
    };
    if (moved) {
        SendMessageW(window, TBM_SETPOS, TRUE, position);
        scroll(TB_THUMBTRACK, position);
    }
    scroll(TB_THUMBPOSITION, position);
    scroll(TB_ENDTRACK, 0);
}

} // namespace

void type(platform::gui::Control& control, const std::string& characters) {
    HWND window = focused(control);
    for (wchar_t c : platform::wideText(characters))
        SendMessageW(window, WM_CHAR, c, 1);
}

void press(platform::gui::Control& control, Key key, bool shift) {
    HWND window = focused(control);
    const Held held(VK_SHIFT, shift);
    keyStroke(window, virtualKey(key));
}

void press(platform::gui::Form& form, Key key, bool shift) {
    const Held held(VK_SHIFT, shift);
    // Each message goes to the window with the focus then, through the program's message loop: the dialog manager
    // first, then the character that the key makes and the window's own procedure. The key goes up where a Tab
    // took the focus, as it does on the keyboard.
    const UINT code = virtualKey(key);
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(code, MAPVK_VK_TO_VSC)) << 16;
    const auto post = [&](UINT message, LPARAM flags) {
        PostMessageW(GetFocus() ? GetFocus() : formHandle(form), message, code, scan | flags);
        MSG queued;
        while (PeekMessageW(&queued, nullptr, 0, 0, PM_REMOVE))
            if (queued.message != WM_QUIT) platform::gui::dispatch(queued);
    };
    post(WM_KEYDOWN, 1);
    post(WM_KEYUP, static_cast<LPARAM>(0xC0000001u));
}

void selectAll(platform::gui::EditBox& box) {
    SendMessageW(focused(box), EM_SETSEL, 0, -1);
}

void click(platform::gui::Button& button) {
    SendMessageW(handleOf(button), BM_CLICK, 0, 0);
}

void click(platform::gui::CheckBox& box) {
    SendMessageW(handleOf(box), BM_CLICK, 0, 0);
}

void clickThumb(platform::gui::TrackBar& bar) {
    thumbTo(bar, bar.position(), false);
}

void drag(platform::gui::TrackBar& bar, int position) {
    thumbTo(bar, (bar.position() + position) / 2, true);
    thumbTo(bar, position, true);
}

void pickRow(platform::gui::ListBox& list, int row) {
    HWND window = handleOf(list);
    SendMessageW(window, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessageW(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(window));
}

void pressAccessKey(platform::gui::Form& form, char letter) {
    MSG message{GetFocus() ? GetFocus() : formHandle(form),
                WM_SYSCHAR,
                static_cast<WPARAM>(letter),
                static_cast<LPARAM>(1u << 29),
                0,
                {}};
    IsDialogMessageW(formHandle(form), &message);
}

void hover(const platform::gui::Control& control) {
    RECT box;
    GetWindowRect(handleOf(control), &box);
    SetCursorPos((box.left + box.right) / 2, (box.top + box.bottom) / 2);
}

std::optional<bool> showsHover(const platform::gui::Control& control) {
    wchar_t windowClass[16] = {};
    GetClassNameW(handleOf(control), windowClass, 16);
    if (lstrcmpiW(windowClass, L"BUTTON") != 0) return std::nullopt;
    return (SendMessageW(handleOf(control), BM_GETSTATE, 0, 0) & BST_HOT) != 0;
}

ControlFacts controlFacts() {
    // Wine's track bar sends nothing for a key at the end of its range. The edit control deletes the selection
    // and inserts as much of the key's text as the limit lets in.
    static const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return {false, !wine, false};
}

bool waitFor(const std::function<bool()>& condition, int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            if (message.message != WM_QUIT) platform::gui::dispatch(message);
    }
    return true;
}

bool waitUntilActive(platform::gui::Form& form) {
    return waitFor([&] { return GetActiveWindow() == formHandle(form); });
}

bool activate(platform::gui::Form& form) {
    SetForegroundWindow(formHandle(form));
    SetActiveWindow(formHandle(form));
    return waitUntilActive(form);
}

bool hasFocus(const platform::gui::Control& control) {
    return GetFocus() == handleOf(control);
}

platform::gui::Rect outerPlace(const platform::gui::Form& form) {
    RECT outer;
    GetWindowRect(formHandle(form), &outer);
    return {outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top};
}

platform::gui::Rect workArea(const platform::gui::Form& form) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(formHandle(form), MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& area = monitor.rcWork;
    return {area.left, area.top, area.right - area.left, area.bottom - area.top};
}

platform::gui::Size clientSize(const platform::gui::Form& form) {
    RECT client;
    GetClientRect(formHandle(form), &client);
    return {client.right, client.bottom};
}

platform::gui::Rect shownPlace(const platform::gui::Control& control) {
    HWND window = handleOf(control);
    RECT box;
    GetWindowRect(window, &box);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&box), 2);
    return {box.left, box.top, box.right - box.left, box.bottom - box.top};
}

platform::gui::Size textExtent(const platform::gui::Control& control) {
    HWND window = handleOf(control);
    wchar_t windowClass[16] = {};
    GetClassNameW(window, windowClass, 16);
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    const bool label = lstrcmpiW(windowClass, L"STATIC") == 0;
    const bool checkBox = lstrcmpiW(windowClass, L"BUTTON") == 0 && (style & BS_TYPEMASK) == BS_AUTOCHECKBOX;
    if (!label && lstrcmpiW(windowClass, L"BUTTON") != 0) return {};
    const platform::gui::Rect shown = shownPlace(control);
    UINT flags = DT_CALCRECT | (label ? DT_NOPREFIX : 0);
    // A label that may not wrap ends in an ellipsis where it runs wider.
    flags |= label && !(style & SS_ENDELLIPSIS) ? DT_WORDBREAK : DT_SINGLELINE;
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)));
    RECT extent{0, 0, shown.width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &extent, flags);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    if (checkBox) extent.right += GetSystemMetricsForDpi(SM_CXMENUCHECK, GetDpiForWindow(window));
    return {extent.right, extent.bottom};
}

void resize(platform::gui::Form& form, int width, int height) {
    SetWindowPos(formHandle(form), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
}

void move(platform::gui::Form& form, int dx, int dy) {
    RECT outer;
    GetWindowRect(formHandle(form), &outer);
    SetWindowPos(formHandle(form), nullptr, outer.left + dx, outer.top + dy, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

SidewaysExtent sidewaysExtent(const platform::gui::ListBox& list) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    RECT client;
    GetClientRect(handleOf(list), &client);
    // A list without the horizontal scroll bar has no such range: it shows what fits.
    if (!GetScrollInfo(handleOf(list), SB_HORZ, &info)) return {client.right, client.right};
    return {info.nMax - info.nMin + 1, static_cast<int>(info.nPage)};
}

int rowTextWidth(const platform::gui::ListBox& list, int row) {
    HWND window = handleOf(list);
    const std::wstring text = platform::wideText(list.item(row));
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return size.cx;
}

bool sizeable(const platform::gui::Form& form) {
    return (GetWindowLongPtrW(formHandle(form), GWL_STYLE) & WS_THICKFRAME) != 0;
}

} // namespace test_support::gui
