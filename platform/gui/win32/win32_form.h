#pragma once

#include "platform/gui/form.h"
#include "win32_controls.h"

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace platform::gui {

// A top-level window of our own class, holding system controls. Its window procedure passes the controls'
// notifications on to them and the form's events to its handlers.
class Win32Form final : public Form {
public:
    Win32Form(const FormSettings& settings, Dialogs& dialogs);
    ~Win32Form() override;

    Label& addLabel(const std::string& name, Rect place, const std::string& text, const Look& look) override;
    Button& addButton(const std::string& name, Rect place, const std::string& caption, const Look& look,
                      std::function<void()> click) override;
    CheckBox& addCheckBox(const std::string& name, Rect place, const std::string& caption, const Font& font) override;
    EditBox& addEditBox(const std::string& name, Rect place, const Font& font, int typingLimit) override;
    TrackBar& addTrackBar(const std::string& name, Rect place, TrackBarRange range) override;
    ListBox& addListBox(const std::string& name, Rect place) override;
    void setTabOrder(const std::vector<Control*>& order) override;
    std::vector<Control*> controls() const override;

    std::string caption() const override;
    void show() override;
    void close() override;
    bool visible() const override;
    void setActivationHandler(std::function<void()> handler) override;
    void setCloseHandler(std::function<void()> handler) override;
    void post(std::function<void()> call) override;
    void startTimer(int milliseconds, std::function<void()> tick) override;
    void stopTimer() override;

    WindowHandle handle() const { return window_; }
    // The window procedure's work for this form; false: the default procedure's.
    bool handleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam, std::intptr_t& result);

private:
    WindowHandle makeChild(const wchar_t* windowClass, const std::string& text, unsigned long style);
    template <class C> C& keep(std::unique_ptr<C> control);
    // Sizes and places the window on its monitor of `monitorDpi`, with its outer corner at `corner` where that
    // keeps it on the screen, or centred; lays the controls out at the scaling that fits.
    void place(int monitorDpi, std::optional<Point> corner);
    void leaveControlsBesideThePointer();
    void runPosted();

    FormSettings settings_;
    Dialogs& dialogs_;
    WindowHandle window_ = nullptr;
    // The layout's dpi and client area, for the controls made next.
    int dpi_ = 96;
    Size client_;
    int nextId_ = 100; // clear of IDOK and IDCANCEL, which the dialog manager sends for Enter and Esc
    std::vector<std::unique_ptr<Control>> controls_;
    WindowHandle focus_ = nullptr; // given back when the window is activated again
    std::function<void()> onActivate_;
    std::function<void()> onClose_;
    std::function<void()> onTick_;
    std::mutex postedMutex_;
    std::deque<std::function<void()>> posted_;
};

} // namespace platform::gui
