#include "win32_controls.h"

#include "platform/gui/scaling.h"
#include "platform/text/wide_text_windows.h"

#include <windows.h>

#include <commctrl.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>

namespace platform::gui {
namespace {

LRESULT send(WindowHandle window, UINT message, WPARAM w = 0, LPARAM l = 0) {
    return SendMessageW(window, message, w, l);
}

COLORREF colorRef(Rgb color) {
    return RGB(color.red, color.green, color.blue);
}

} // namespace

WindowHandle handleOf(const Control& control) {
    return dynamic_cast<const Win32Control&>(control).handle();
}

template <class Kind> Win32ControlOf<Kind>::~Win32ControlOf() {
    if (hfont_) DeleteObject(hfont_);
}

template <class Kind> bool Win32ControlOf<Kind>::visible() const {
    return IsWindowVisible(window_);
}

template <class Kind> void Win32ControlOf<Kind>::setVisible(bool visible) {
    ShowWindow(window_, visible ? SW_SHOWNA : SW_HIDE);
}

template <class Kind> bool Win32ControlOf<Kind>::enabled() const {
    return IsWindowEnabled(window_);
}

template <class Kind> void Win32ControlOf<Kind>::setEnabled(bool enabled) {
    EnableWindow(window_, enabled);
}

// The font's character height is its pixel height.
template <class Kind> void Win32ControlOf<Kind>::applyFont(const Font& font) {
    HFONT old = hfont_;
    hfont_ =
        CreateFontW(-font.pixelHeight, 0, 0, 0, (font.style & Bold) ? FW_BOLD : FW_NORMAL, (font.style & Italic) != 0,
                    FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    DEFAULT_PITCH | FF_DONTCARE, wideText(font.family).c_str());
    send(window_, WM_SETFONT, reinterpret_cast<WPARAM>(hfont_), TRUE);
    if (old) DeleteObject(old);
}

template <class Kind> void Win32ControlOf<Kind>::applyBox(const Rect& box) {
    SetWindowPos(window_, nullptr, box.left, box.top, box.width, box.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

template <class Kind> Size Win32ControlOf<Kind>::textExtent(const Rect& box, unsigned flags) const {
    HDC dc = GetDC(window_);
    HGDIOBJ old = SelectObject(dc, hfont_);
    const std::wstring text = windowText();
    RECT extent{0, 0, box.width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &extent, DT_CALCRECT | flags);
    SelectObject(dc, old);
    ReleaseDC(window_, dc);
    return {extent.right, extent.bottom};
}

template <class Kind> std::wstring Win32ControlOf<Kind>::windowText() const {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window_)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window_, text.data(), static_cast<int>(text.size()))));
    return text;
}

template class Win32ControlOf<Label>;
template class Win32ControlOf<Button>;
template class Win32ControlOf<CheckBox>;
template class Win32ControlOf<EditBox>;
template class Win32ControlOf<TrackBar>;
template class Win32ControlOf<ListBox>;

Win32Label::Win32Label(WindowHandle window, Rect place, const Look& look, Dialogs& dialogs, const std::string& name)
    : Win32ControlOf(window, place, look.font, dialogs, name), wordWrap_(look.wordWrap), color_(look.color),
      background_(look.background) {
    if (background_) backgroundBrush_ = CreateSolidBrush(colorRef(*background_));
}

Win32Label::~Win32Label() {
    if (backgroundBrush_) DeleteObject(backgroundBrush_);
}

std::string Win32Label::text() const {
    return utf8Text(windowText());
}

void Win32Label::setText(const std::string& text) {
    SetWindowTextW(handle(), wideText(text).c_str());
    fitText();
}

Size Win32Label::needed(const Rect& box) const {
    if (wordWrap_) return {0, textExtent(box, DT_WORDBREAK | DT_NOPREFIX).height};
    return textExtent(box, DT_SINGLELINE | DT_NOPREFIX);
}

int Win32Label::textWidth(const std::string& text) const {
    HDC dc = GetDC(handle());
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(send(handle(), WM_GETFONT)));
    const std::wstring wide = wideText(text);
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(handle(), dc);
    return designWidth(size.cx);
}

// Characters go from the middle until the rest and the ellipsis fit.
std::string Win32Label::elideMiddle(const std::string& text, int width) const {
    std::wstring wide = wideText(text);
    if (textWidth(text) <= width) return text;
    while (!wide.empty()) {
        wide.erase(wide.size() / 2, 1);
        const std::wstring shown = wide.substr(0, wide.size() / 2) + L"\u2026" + wide.substr(wide.size() / 2);
        if (textWidth(utf8Text(shown)) <= width) return utf8Text(shown);
    }
    return utf8Text(L"\u2026");
}

HBRUSH__* Win32Label::colors(HDC__* dc) {
    if (color_) SetTextColor(dc, colorRef(*color_));
    if (!background_) {
        SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<HBRUSH>(GetSysColorBrush(COLOR_BTNFACE));
    }
    SetBkColor(dc, colorRef(*background_));
    return backgroundBrush_;
}

std::string Win32Button::caption() const {
    return utf8Text(windowText());
}

// The caption inside the button's edges and the focus rectangle within them.
Size Win32Button::needed(const Rect& box) const {
    const Size text = textExtent(box, DT_SINGLELINE);
    const int margin = 2 * scaled(3, dpi());
    return {text.width + margin, text.height + margin};
}

void Win32Button::command(int code) {
    if (code == BN_CLICKED) userClicked();
}

// A caption in a colour of its own: a themed button draws its text in the theme's colour, so the button is drawn
// here, in the theme's look where there is one.
std::optional<std::intptr_t> Win32Button::customDraw(void* drawing) {
    auto* draw = static_cast<NMCUSTOMDRAW*>(drawing);
    if (!color_ || draw->dwDrawStage != CDDS_PREPAINT) return std::nullopt;
    const UINT state = draw->uItemState;
    RECT area = draw->rc;
    if (HTHEME theme = OpenThemeData(handle(), L"BUTTON")) {
        const int part = (state & CDIS_DISABLED)   ? PBS_DISABLED
                         : (state & CDIS_SELECTED) ? PBS_PRESSED
                         : (state & CDIS_HOT)      ? PBS_HOT
                                                   : PBS_NORMAL;
        DrawThemeBackground(theme, draw->hdc, BP_PUSHBUTTON, part, &area, nullptr);
        CloseThemeData(theme);
    } else {
        DrawFrameControl(draw->hdc, &area, DFC_BUTTON, DFCS_BUTTONPUSH | ((state & CDIS_SELECTED) ? DFCS_PUSHED : 0));
    }
    SetBkMode(draw->hdc, TRANSPARENT);
    SetTextColor(draw->hdc, (state & CDIS_DISABLED) ? GetSysColor(COLOR_GRAYTEXT) : colorRef(*color_));
    const std::wstring text = windowText();
    DrawTextW(draw->hdc, text.c_str(), static_cast<int>(text.size()), &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (state & CDIS_FOCUS) {
        InflateRect(&area, -3, -3);
        DrawFocusRect(draw->hdc, &area);
    }
    return CDRF_SKIPDEFAULT;
}

std::string Win32CheckBox::caption() const {
    return utf8Text(windowText());
}

bool Win32CheckBox::checked() const {
    return send(handle(), BM_GETCHECK) == BST_CHECKED;
}

void Win32CheckBox::setChecked(bool checked) {
    send(handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED);
}

// The box, a gap and the caption.
Size Win32CheckBox::needed(const Rect& box) const {
    const Size text = textExtent(box, DT_SINGLELINE);
    const int check = GetSystemMetricsForDpi(SM_CXMENUCHECK, static_cast<UINT>(dpi()));
    return {check + scaled(4, dpi()) + text.width, std::max(check, text.height)};
}

Win32EditBox::Win32EditBox(WindowHandle window, Rect place, Font font, int typingLimit, Dialogs& dialogs,
                           const std::string& name)
    : Win32ControlOf(window, place, std::move(font), dialogs, name) {
    // The system's limit applies to typing only: a text the program sets shows in full.
    send(window, EM_LIMITTEXT, static_cast<WPARAM>(typingLimit));
}

void Win32EditBox::command(int code) {
    // Wine also reports a key that the limit refused; only a changed text counts.
    if (code != EN_CHANGE || settingText_) return;
    std::string text = shownText();
    if (text == lastText_) return;
    lastText_ = std::move(text);
    userChanged();
}

std::string Win32EditBox::shownText() const {
    return utf8Text(windowText());
}

void Win32EditBox::showText(const std::string& text) {
    // The control's own EN_CHANGE comes inside SetWindowText; the neutral edit box runs the handler itself.
    settingText_ = true;
    SetWindowTextW(handle(), wideText(text).c_str());
    settingText_ = false;
    lastText_ = text;
}

Win32TrackBar::Win32TrackBar(WindowHandle window, Rect place, TrackBarRange range, Dialogs& dialogs,
                             const std::string& name)
    : Win32ControlOf(window, place, Font{}, dialogs, name) {
    send(window, TBM_SETRANGEMIN, FALSE, range.minimum);
    send(window, TBM_SETRANGEMAX, FALSE, range.maximum);
    send(window, TBM_SETLINESIZE, 0, 1);
    send(window, TBM_SETPAGESIZE, 0, range.pageStep);
    send(window, TBM_SETTICFREQ, 1, 0);
    send(window, TBM_SETPOS, TRUE, range.minimum);
}

int Win32TrackBar::position() const {
    return static_cast<int>(send(handle(), TBM_GETPOS));
}

void Win32TrackBar::setPosition(int position) {
    // The control clamps, and sends no WM_HSCROLL for a position the program sets.
    send(handle(), TBM_SETPOS, TRUE, position);
}

void Win32TrackBar::scrolled(int code) {
    // Every action comes as its own code and is followed by TB_ENDTRACK, which would run the handler twice;
    // TB_THUMBPOSITION marks the release that ends a drag.
    if (code != TB_ENDTRACK) userScrolled();
}

int Win32ListBox::count() const {
    return static_cast<int>(items_.size());
}

std::string Win32ListBox::item(int row) const {
    return items_.at(static_cast<std::size_t>(row));
}

bool Win32ListBox::selected(int row) const {
    return send(handle(), LB_GETCURSEL) == row;
}

void Win32ListBox::add(const std::string& item) {
    const std::wstring text = wideText(item);
    send(handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    items_.push_back(item);
    widen({text});
}

void Win32ListBox::remove(int row) {
    send(handle(), LB_DELETESTRING, static_cast<WPARAM>(row));
    items_.erase(items_.begin() + row);
    send(handle(), LB_SETCURSEL, static_cast<WPARAM>(-1));
    measureAll();
}

void Win32ListBox::clear() {
    send(handle(), LB_RESETCONTENT);
    items_.clear();
    measureAll();
}

void Win32ListBox::fit(int dpi, Size client) {
    Win32ControlOf::fit(dpi, client);
    send(handle(), LB_SETITEMHEIGHT, 0, scaled(13, dpi));
    measureAll();
}

void Win32ListBox::measureAll() {
    widest_ = 0;
    std::vector<std::wstring> texts;
    texts.reserve(items_.size());
    for (const std::string& item : items_)
        texts.push_back(wideText(item));
    widen(texts);
}

// The list scrolls sideways as far as its widest row reaches, with the room the list leaves before a row's text.
void Win32ListBox::widen(const std::vector<std::wstring>& texts) {
    HDC dc = GetDC(handle());
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(send(handle(), WM_GETFONT)));
    for (const std::wstring& text : texts) {
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        widest_ = std::max(widest_, static_cast<int>(size.cx) + scaled(4, dpi()));
    }
    SelectObject(dc, old);
    ReleaseDC(handle(), dc);
    send(handle(), LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest_));
}

} // namespace platform::gui
