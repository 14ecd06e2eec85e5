#include "win32_form.h"

#include "platform/gui/dialogs.h"
#include "platform/text/wide_text_windows.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>

namespace platform::gui {
namespace {

constexpr wchar_t kFormClass[] = L"KestrelForm";
constexpr UINT kRunPosted = WM_APP + 1;
constexpr UINT_PTR kTimerId = 1;

Win32Control* controlOf(HWND child) {
    return reinterpret_cast<Win32Control*>(GetWindowLongPtrW(child, GWLP_USERDATA));
}

LRESULT CALLBACK formProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* form = reinterpret_cast<Win32Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    std::intptr_t result = 0;
    if (form && form->handleMessage(message, wParam, lParam, result)) return result;
    return DefWindowProcW(window, message, wParam, lParam);
}

void registerFormClass() {
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = formProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        windowClass.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
        windowClass.lpszClassName = kFormClass;
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

DWORD styleOf(Border border) {
    return border == Border::Fixed ? WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX : WS_OVERLAPPEDWINDOW;
}

} // namespace

Win32Form::Win32Form(const FormSettings& settings, Dialogs& dialogs) : settings_(settings), dialogs_(dialogs) {
    registerFormClass();
    window_ =
        CreateWindowExW(0, kFormClass, wideText(settings.caption).c_str(), styleOf(settings.border), CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    place(static_cast<int>(GetDpiForWindow(window_)), settings_.position);
}

Win32Form::~Win32Form() {
    DestroyWindow(window_);
}

// The frame is the system's for the monitor's dpi; the controls are laid out at the dpi that fits the work area.
void Win32Form::place(int monitorDpi, std::optional<Point> corner) {
    const HMONITOR monitor = corner ? MonitorFromPoint({corner->x, corner->y}, MONITOR_DEFAULTTOPRIMARY)
                                    : MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    const RECT& area = info.rcWork;
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectExForDpi(&frame, styleOf(settings_.border), FALSE, 0, static_cast<UINT>(monitorDpi));
    const WindowDesign design{{settings_.width, settings_.height}, settings_.border == Border::Sizeable, corner};
    const Placement placed =
        placeOnScreen(design, {{area.left, area.top, area.right - area.left, area.bottom - area.top}, monitorDpi, 96},
                      {-frame.left, -frame.top, frame.right, frame.bottom});
    dpi_ = placed.dpi;
    client_ = placed.client;
    for (auto& control : controls_)
        dynamic_cast<Fitting&>(*control).fit(dpi_, client_);
    SetWindowPos(window_, nullptr, placed.outer.left, placed.outer.top, placed.outer.width, placed.outer.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    leaveControlsBesideThePointer();
}

// A control that moves away from a still pointer, with its window or in a new layout, keeps its hot look until the
// system next looks where the pointer is. It is told of the leave at once.
void Win32Form::leaveControlsBesideThePointer() {
    POINT pointer;
    if (!GetCursorPos(&pointer)) return;
    for (const auto& control : controls_) {
        RECT box;
        GetWindowRect(handleOf(*control), &box);
        if (!PtInRect(&box, pointer)) SendMessageW(handleOf(*control), WM_MOUSELEAVE, 0, 0);
    }
}

HWND Win32Form::makeChild(const wchar_t* windowClass, const std::string& text, unsigned long style) {
    HWND child =
        CreateWindowExW(0, windowClass, wideText(text).c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, window_,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextId_++)), GetModuleHandleW(nullptr), nullptr);
    return child;
}

template <class C> C& Win32Form::keep(std::unique_ptr<C> control) {
    C& made = *control;
    SetWindowLongPtrW(made.handle(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<Win32Control*>(&made)));
    made.fit(dpi_, client_);
    controls_.push_back(std::move(control));
    return made;
}

Label& Win32Form::addLabel(const std::string& name, Rect place, const std::string& text, const Look& look) {
    // SS_NOPREFIX: an "&" in a label is a character, not an access key. A centred static control wraps its text at
    // its spaces; the ellipsis style keeps a label that must not wrap on one line. A fixed text without spaces
    // cannot wrap, and where it is wider than the window, as a row of underscores may be, it is cut at both edges
    // as a drawn line would be, not ended by an ellipsis.
    const bool oneWord = !text.empty() && text.find(' ') == std::string::npos;
    HWND window = makeChild(L"STATIC", text, SS_CENTER | SS_NOPREFIX | (look.wordWrap || oneWord ? 0 : SS_ENDELLIPSIS));
    return keep(std::make_unique<Win32Label>(window, place, look, dialogs_, name));
}

Button& Win32Form::addButton(const std::string& name, Rect place, const std::string& caption, const Look& look,
                             std::function<void()> click) {
    HWND window = makeChild(L"BUTTON", caption, BS_PUSHBUTTON | WS_TABSTOP);
    return keep(std::make_unique<Win32Button>(window, place, look, dialogs_, name, std::move(click)));
}

CheckBox& Win32Form::addCheckBox(const std::string& name, Rect place, const std::string& caption, const Font& font) {
    HWND window = makeChild(L"BUTTON", caption, BS_AUTOCHECKBOX | WS_TABSTOP);
    return keep(std::make_unique<Win32CheckBox>(window, place, font, dialogs_, name));
}

EditBox& Win32Form::addEditBox(const std::string& name, Rect place, const Font& font, int typingLimit) {
    HWND window = makeChild(L"EDIT", "", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP);
    return keep(std::make_unique<Win32EditBox>(window, place, font, typingLimit, dialogs_, name));
}

TrackBar& Win32Form::addTrackBar(const std::string& name, Rect place, TrackBarRange range) {
    HWND window = makeChild(TRACKBAR_CLASSW, "", TBS_HORZ | TBS_BOTTOM | TBS_AUTOTICKS | WS_TABSTOP);
    return keep(std::make_unique<Win32TrackBar>(window, place, range, dialogs_, name));
}

ListBox& Win32Form::addListBox(const std::string& name, Rect place) {
    HWND window =
        makeChild(L"LISTBOX", "", WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_TABSTOP);
    return keep(std::make_unique<Win32ListBox>(window, place, settings_.font, dialogs_, name));
}

// The dialog manager tabs through the controls with a tab stop, in their z-order.
void Win32Form::setTabOrder(const std::vector<Control*>& order) {
    for (const auto& control : controls_) {
        HWND child = handleOf(*control);
        const bool listed = std::find(order.begin(), order.end(), control.get()) != order.end();
        const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
        SetWindowLongPtrW(child, GWL_STYLE, listed ? style | WS_TABSTOP : style & ~static_cast<LONG_PTR>(WS_TABSTOP));
    }
    HWND previous = HWND_TOP;
    for (Control* control : order) {
        SetWindowPos(handleOf(*control), previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = handleOf(*control);
    }
    if (order.empty()) return;
    focus_ = handleOf(*order.front());
    // In an inactive window, given when it is activated: SetFocus would activate it, maybe before its handler is set.
    if (GetActiveWindow() == window_) SetFocus(focus_);
}

std::vector<Control*> Win32Form::controls() const {
    std::vector<Control*> all;
    for (const auto& control : controls_)
        all.push_back(control.get());
    return all;
}

std::string Win32Form::caption() const {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window_)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window_, text.data(), static_cast<int>(text.size()))));
    return utf8Text(text);
}

void Win32Form::show() {
    place(static_cast<int>(GetDpiForWindow(window_)), settings_.position);
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
}

// Like the close button: the window is hidden, not destroyed, so that the controls stay readable until the form
// goes; the message loop ends.
void Win32Form::close() {
    SendMessageW(window_, WM_CLOSE, 0, 0);
}

bool Win32Form::visible() const {
    return IsWindowVisible(window_);
}

void Win32Form::setActivationHandler(std::function<void()> handler) {
    onActivate_ = std::move(handler);
}

void Win32Form::setCloseHandler(std::function<void()> handler) {
    onClose_ = std::move(handler);
}

void Win32Form::post(std::function<void()> call) {
    {
        std::lock_guard lock(postedMutex_);
        posted_.push_back(std::move(call));
    }
    PostMessageW(window_, kRunPosted, 0, 0);
}

void Win32Form::runPosted() {
    for (;;) {
        std::function<void()> call;
        {
            std::lock_guard lock(postedMutex_);
            if (posted_.empty()) return;
            call = std::move(posted_.front());
            posted_.pop_front();
        }
        call();
    }
}

void Win32Form::startTimer(int milliseconds, std::function<void()> tick) {
    onTick_ = std::move(tick);
    SetTimer(window_, kTimerId, static_cast<UINT>(milliseconds), nullptr);
}

void Win32Form::stopTimer() {
    KillTimer(window_, kTimerId);
}

bool Win32Form::handleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam, std::intptr_t& result) {
    switch (message) {
    case WM_COMMAND:
        if (lParam != 0) {
            if (Win32Control* control = controlOf(reinterpret_cast<HWND>(lParam))) control->command(HIWORD(wParam));
        }
        return true;
    case WM_HSCROLL:
        if (Win32Control* control = controlOf(reinterpret_cast<HWND>(lParam))) control->scrolled(LOWORD(wParam));
        return true;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code != static_cast<UINT>(NM_CUSTOMDRAW)) return false;
        Win32Control* control = controlOf(header->hwndFrom);
        const auto answer = control ? control->customDraw(reinterpret_cast<void*>(lParam)) : std::nullopt;
        if (!answer) return false;
        result = *answer;
        return true;
    }
    case WM_CTLCOLORSTATIC:
        if (Win32Control* control = controlOf(reinterpret_cast<HWND>(lParam))) {
            if (HBRUSH brush = control->colors(reinterpret_cast<HDC>(wParam))) {
                result = reinterpret_cast<std::intptr_t>(brush);
                return true;
            }
        }
        return false;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            focus_ = GetFocus();
        } else {
            if (focus_) SetFocus(focus_);
            if (onActivate_) dialogs_.runUserEvent(onActivate_);
        }
        result = 0;
        return focus_ != nullptr;
    case WM_CLOSE:
        if (onClose_) dialogs_.runUserEvent(onClose_);
        ShowWindow(window_, SW_HIDE);
        PostQuitMessage(0);
        return true;
    case WM_TIMER:
        if (onTick_) onTick_();
        return true;
    case kRunPosted:
        runPosted();
        return true;
    case WM_MOVE:
        leaveControlsBesideThePointer();
        return false;
    case WM_DPICHANGED: {
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        place(HIWORD(wParam), Point{suggested->left, suggested->top});
        return true;
    }
    default:
        return false;
    }
}

std::unique_ptr<Form> makeForm(const FormSettings& settings, Dialogs& dialogs) {
    return std::make_unique<Win32Form>(settings, dialogs);
}

} // namespace platform::gui
