#pragma once

#include "platform/gui/controls.h"
#include "platform/gui/fitting.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct HWND__;
struct HBRUSH__;
struct HDC__;
struct HFONT__;

namespace platform::gui {

using WindowHandle = HWND__*;

// What the form and the test driver know of a Win32 control: its window and the notifications that its parent
// passes on.
class Win32Control {
public:
    virtual ~Win32Control() = default;
    virtual WindowHandle handle() const = 0;
    // WM_COMMAND and WM_HSCROLL from the control.
    virtual void command(int /*code*/) {}
    virtual void scrolled(int /*code*/) {}
    // WM_CTLCOLORSTATIC: the brush of a background of its own, or none.
    virtual HBRUSH__* colors(HDC__* /*dc*/) { return nullptr; }
    // NM_CUSTOMDRAW: the answer to the control, or nothing for the system's own drawing.
    virtual std::optional<std::intptr_t> customDraw(void* /*drawing*/) { return std::nullopt; }
};

WindowHandle handleOf(const Control& control);

// The part every Win32 control shares: its window, made from a system class, and the look it was made with. The
// form fits it to its layout once made and whenever it lays itself out again, in device pixels.
template <class Kind> class Win32ControlOf : public Kind, public Win32Control, public Fitting {
public:
    template <class... Args>
    Win32ControlOf(WindowHandle window, Rect place, Font font, Args&&... args)
        : Kind(std::forward<Args>(args)...), Fitting(place, std::move(font)), window_(window) {}
    ~Win32ControlOf() override;

    WindowHandle handle() const override { return window_; }
    bool visible() const override;
    void setVisible(bool visible) override;
    bool enabled() const override;
    void setEnabled(bool enabled) override;
    Rect place() const override { return designedPlace(); }
    Font font() const override { return designedFont(); }

protected:
    std::wstring windowText() const;
    // The room that the control's text needs in `box`, measured with `flags` of DrawText, in its present font.
    Size textExtent(const Rect& box, unsigned flags) const;

private:
    void applyFont(const Font& font) override;
    void applyBox(const Rect& box) override;

    WindowHandle window_;
    HFONT__* hfont_ = nullptr;
};

class Win32Label final : public Win32ControlOf<Label> {
public:
    Win32Label(WindowHandle window, Rect place, const Look& look, Dialogs& dialogs, const std::string& name);
    ~Win32Label() override;
    std::string text() const override;
    void setText(const std::string& text) override;
    int textWidth(const std::string& text) const override;
    std::string elideMiddle(const std::string& text, int width) const override;
    HBRUSH__* colors(HDC__* dc) override;

private:
    Size needed(const Rect& box) const override;

    bool wordWrap_;
    std::optional<Rgb> color_;
    std::optional<Rgb> background_;
    HBRUSH__* backgroundBrush_ = nullptr;
};

class Win32Button final : public Win32ControlOf<Button> {
public:
    Win32Button(WindowHandle window, Rect place, const Look& look, Dialogs& dialogs, const std::string& name,
                std::function<void()> click)
        : Win32ControlOf(window, place, look.font, dialogs, name, std::move(click)), color_(look.color) {}
    std::string caption() const override;
    void command(int code) override;
    std::optional<std::intptr_t> customDraw(void* drawing) override;

private:
    Size needed(const Rect& box) const override;

    std::optional<Rgb> color_;
};

class Win32CheckBox final : public Win32ControlOf<CheckBox> {
public:
    using Win32ControlOf::Win32ControlOf;
    std::string caption() const override;
    bool checked() const override;
    void setChecked(bool checked) override;

private:
    Size needed(const Rect& box) const override;
};

class Win32EditBox final : public Win32ControlOf<EditBox> {
public:
    Win32EditBox(WindowHandle window, Rect place, Font font, int typingLimit, Dialogs& dialogs,
                 const std::string& name);
    void command(int code) override;

private:
    std::string shownText() const override;
    void showText(const std::string& text) override;

    bool settingText_ = false;
    std::string lastText_;
};

class Win32TrackBar final : public Win32ControlOf<TrackBar> {
public:
    Win32TrackBar(WindowHandle window, Rect place, TrackBarRange range, Dialogs& dialogs, const std::string& name);
    int position() const override;
    void setPosition(int position) override;
    void scrolled(int code) override;
};

class Win32ListBox final : public Win32ControlOf<ListBox> {
public:
    using Win32ControlOf::Win32ControlOf;
    int count() const override;
    std::string item(int row) const override;
    bool selected(int row) const override;
    void add(const std::string& item) override;
    void remove(int row) override;
    void clear() override;
    void fit(int dpi, Size client) override;

private:
    void measureAll();
    void widen(const std::vector<std::wstring>& texts);

    // The bytes of each row, which the list's own text may not keep.
    std::vector<std::string> items_;
    int widest_ = 0; // the widest row's text and margin, in pixels
};

} // namespace platform::gui
