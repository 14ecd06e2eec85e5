#pragma once

#include "platform/gui/controls.h"
#include "platform/gui/form.h"

#include <functional>
#include <optional>
#include <string>

// The user's hands for window tests: each back-end acts through its own input path, so that a test runs the real
// controls' behaviour on either. Every action first gives the control the focus when it needs it.
namespace test_support::gui {

enum class Key { Left, Right, Up, Down, Home, End, PageUp, PageDown, Backspace, Delete, Tab, Space, Enter };

// Types printable characters into the focused control.
void type(platform::gui::Control& control, const std::string& characters);
void press(platform::gui::Control& control, Key key, bool shift = false);
// Presses a key on whatever control of the form has the focus, through the window system's way for keys: the
// key goes down and up again, as a keyboard sends it.
void press(platform::gui::Form& form, Key key, bool shift = false);
// Ctrl+A.
void selectAll(platform::gui::EditBox& box);

void click(platform::gui::Button& button);
void click(platform::gui::CheckBox& box);
// A press and release on the thumb that moves nothing.
void clickThumb(platform::gui::TrackBar& bar);
// Takes the thumb to `position` with the mouse held, and lets go.
void drag(platform::gui::TrackBar& bar, int position);
// A click on a row of a shown list.
void pickRow(platform::gui::ListBox& list, int row);
// Alt and a letter.
void pressAccessKey(platform::gui::Form& form, char letter);
// Puts the pointer over the middle of a shown control, as a mouse moved there does.
void hover(const platform::gui::Control& control);
// Whether the control shows the pointer over it; nothing where the back-end keeps that to itself (of the Windows
// controls, only a button tells its hot state).
std::optional<bool> showsHover(const platform::gui::Control& control);

// Lets the window system work until the condition holds; false when it did not within the time. The time only
// bounds a failure: under Wine on a busy machine a scan of two small folders has taken longer than 5 s.
bool waitFor(const std::function<bool()>& condition, int milliseconds = 60000);
bool waitUntilActive(platform::gui::Form& form);
// Makes the form the active window.
bool activate(platform::gui::Form& form);
bool hasFocus(const platform::gui::Control& control);

// What the back-end's own controls do differently, which a test allows for.
struct ControlFacts {
    bool pageUpRaises;      // Qt's slider moves up the range on Page Up, the Windows track bar down
    bool endKeysNotify;     // a key at the end of the range still notifies
    bool limitRefusesWhole; // a key that would replace a selection beyond the limit changes nothing
};
ControlFacts controlFacts();
// The page key that moves a track bar up or down its range.
inline Key pageKey(bool raising) {
    return raising == controlFacts().pageUpRaises ? Key::PageUp : Key::PageDown;
}

// The window as the window system sees it.
platform::gui::Rect outerPlace(const platform::gui::Form& form);
// The work area of the screen the window is on, the size of its client area and a control's box in that, in the
// units of outerPlace.
platform::gui::Rect workArea(const platform::gui::Form& form);
platform::gui::Size clientSize(const platform::gui::Form& form);
platform::gui::Rect shownPlace(const platform::gui::Control& control);
// The room that a label's, a button's or a check box's text takes in the font it is shown in (a word-wrapped
// label's at its width), with a check box's box, as the window system measures it; nothing for other controls.
platform::gui::Size textExtent(const platform::gui::Control& control);
void resize(platform::gui::Form& form, int width, int height);
// Moves the window by (dx, dy), as a window manager does.
void move(platform::gui::Form& form, int dx, int dy);

// How wide the rows of a list box are as it lays them out, which it scrolls sideways through, and how much of
// that it shows at once; and the width of a row's text in the list's font.
struct SidewaysExtent {
    int rows;
    int shown;
};
SidewaysExtent sidewaysExtent(const platform::gui::ListBox& list);
int rowTextWidth(const platform::gui::ListBox& list, int row);
bool sizeable(const platform::gui::Form& form);

} // namespace test_support::gui
