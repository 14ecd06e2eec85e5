#pragma once

#include "look.h"

#include <functional>
#include <string>

namespace platform::gui {

class Dialogs;

// A control on a form, made by the form (Form::add...) and owned by it. The back-ends derive from the kinds
// below; what the handlers rely on (when a handler runs, where its errors go) is decided here, once.
class Control {
public:
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // The control's name on its form ("Edit20", "Button3"), for tests and tools.
    const std::string& name() const { return name_; }

    // True while the control and its form are shown.
    virtual bool visible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    // Client coordinates of the form at 96 dpi, as made.
    virtual Rect place() const = 0;
    virtual Font font() const = 0;

protected:
    Control(Dialogs& dialogs, std::string name) : dialogs_(dialogs), name_(std::move(name)) {}
    // Runs a handler for an event the user caused: an error it raises goes to the error box.
    void userEvent(const std::function<void()>& handler) const;

private:
    Dialogs& dialogs_;
    std::string name_;
};

class Label : public Control {
public:
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
    // The width of a text in the label's font, and the text shortened in its middle to fit `width`.
    virtual int textWidth(const std::string& text) const = 0;
    virtual std::string elideMiddle(const std::string& text, int width) const = 0;

protected:
    using Control::Control;
};

// A push button; a "&" in the caption marks its Alt access key. The click handler runs for a click, the space
// key on the focused button or the access key.
class Button : public Control {
public:
    virtual std::string caption() const = 0;

protected:
    Button(Dialogs& dialogs, std::string name, std::function<void()> click)
        : Control(dialogs, std::move(name)), click_(std::move(click)) {}
    void userClicked() const { userEvent(click_); }

private:
    std::function<void()> click_;
};

// A check box without a handler of its own: the handlers read it.
class CheckBox : public Control {
public:
    virtual std::string caption() const = 0;
    virtual bool checked() const = 0;
    virtual void setChecked(bool checked) = 0;

protected:
    using Control::Control;
};

// A one-line edit box. A text set by the program runs the change handler at once, nested inside the call and
// only when the text differs, with errors passing to the caller; the user's typing runs it after every change,
// with errors shown in the error box. Typing is limited to the box's limit while a longer text set by the
// program is shown in full.
class EditBox : public Control {
public:
    void setChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }
    std::string text() const { return shownText(); }
    void setText(const std::string& text);

protected:
    using Control::Control;
    // The back-end shows a text in full, whatever the typing limit, without telling anyone.
    virtual std::string shownText() const = 0;
    virtual void showText(const std::string& text) = 0;
    // The back-end calls this after each change the user made.
    void userChanged() const;

private:
    std::function<void()> onChange_;
};

struct TrackBarRange {
    int minimum = 0;
    int maximum = 0;
    int pageStep = 1;
};

// A horizontal track bar with a tick at every value below it. Its change handler runs on every scroll action of
// the user (keys, clicks, the release that ends a drag), also at the ends of the range, and never for a position
// the program sets.
class TrackBar : public Control {
public:
    void setChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }
    // During a user action, already the new position.
    virtual int position() const = 0;
    // Clamped into the range; runs no handler.
    virtual void setPosition(int position) = 0;

protected:
    using Control::Control;
    void userScrolled() const;

private:
    std::function<void()> onChange_;
};

// A list of texts with one selected row at most. Items are bytes: a path that is no valid text in the system's
// encoding comes back as it was added, whatever the list shows for it.
class ListBox : public Control {
public:
    virtual int count() const = 0;
    virtual std::string item(int row) const = 0;
    virtual bool selected(int row) const = 0;
    virtual void add(const std::string& item) = 0;
    // Leaves no row selected.
    virtual void remove(int row) = 0;
    virtual void clear() = 0;

protected:
    using Control::Control;
};

} // namespace platform::gui
