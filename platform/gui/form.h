#pragma once

#include "controls.h"
#include "placement.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::gui {

class Dialogs;

enum class Border {
    Fixed,   // not resizable, with a minimise button and no maximise button
    Sizeable // resizable and maximisable; the controls keep their places
};

struct FormSettings {
    std::string name;
    std::string caption;
    Border border = Border::Fixed;
    // The client area's size for a fixed border; the outer size, frame included, for a sizeable one.
    int width = 0;
    int height = 0;
    // The outer top-left corner on the screen; none: centred on the screen when shown.
    std::optional<Point> position;
    // The form's font, which its list boxes and unstyled labels use.
    Font font;
};

// The window a form's settings design, for placing it and for choosing the program's scaling.
inline WindowDesign designOf(const FormSettings& settings) {
    return {{settings.width, settings.height}, settings.border == Border::Sizeable, settings.position};
}

// A top-level window. Handlers of the user's events run on the window's thread, their errors shown in the error
// box of the Dialogs the form was made with.
class Form {
public:
    virtual ~Form() = default;

    virtual Label& addLabel(const std::string& name, Rect place, const std::string& text, const Look& look) = 0;
    virtual Button& addButton(const std::string& name, Rect place, const std::string& caption, const Look& look,
                              std::function<void()> click) = 0;
    virtual CheckBox& addCheckBox(const std::string& name, Rect place, const std::string& caption,
                                  const Font& font) = 0;
    virtual EditBox& addEditBox(const std::string& name, Rect place, const Font& font, int typingLimit) = 0;
    virtual TrackBar& addTrackBar(const std::string& name, Rect place, TrackBarRange range) = 0;
    virtual ListBox& addListBox(const std::string& name, Rect place) = 0;
    // Tab goes from each control to the next, from the last to the first, and to no control outside the order,
    // which a click still focuses. The first takes the focus: at once in the active window, else when the window
    // is next activated.
    virtual void setTabOrder(const std::vector<Control*>& order) = 0;
    // Every control on the form, in the order they were made.
    virtual std::vector<Control*> controls() const = 0;

    virtual std::string caption() const = 0;
    virtual void show() = 0;
    // As the title bar's close button does: the close handler runs, the window goes.
    virtual void close() = 0;
    virtual bool visible() const = 0;
    // Runs each time the window becomes the active one.
    virtual void setActivationHandler(std::function<void()> handler) = 0;
    virtual void setCloseHandler(std::function<void()> handler) = 0;

    // Runs `call` on the window's thread; callable from any thread. Calls run in the order they were posted and
    // are dropped once the form is gone.
    virtual void post(std::function<void()> call) = 0;
    // One repeating timer per form.
    virtual void startTimer(int milliseconds, std::function<void()> tick) = 0;
    virtual void stopTimer() = 0;
};

// Made by the back-end the program is built with.
std::unique_ptr<Form> makeForm(const FormSettings& settings, Dialogs& dialogs);

} // namespace platform::gui
