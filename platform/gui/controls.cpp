#include "controls.h"

#include "dialogs.h"

namespace platform::gui {

void Control::userEvent(const std::function<void()>& handler) const {
    dialogs_.runUserEvent(handler);
}

void EditBox::setText(const std::string& text) {
    if (text == shownText()) return;
    showText(text);
    if (onChange_) onChange_();
}

void EditBox::userChanged() const {
    if (onChange_) userEvent(onChange_);
}

void TrackBar::userScrolled() const {
    if (onChange_) userEvent(onChange_);
}

} // namespace platform::gui
