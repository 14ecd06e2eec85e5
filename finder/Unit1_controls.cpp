// The finder window's controls: places, sizes and fonts in pixels at 96 dpi.
#include "Unit1.h"

#include "platform/gui/form.h"

namespace finder {
namespace {

using platform::gui::Bold;
using platform::gui::Font;
using platform::gui::Rect;

Font arial(int pixels) {
    return {"Arial", pixels, Bold};
}

} // namespace

platform::gui::FormSettings TForm1::windowSettings() {
    return {"Form1",
            "Scout Kestrel!",
            platform::gui::Border::Sizeable,
            696,
            480,
            platform::gui::Point{254, 204},
            {"MS Sans Serif", 11}};
}

void TForm1::createControls() {
    // The window's font is the list boxes' font; labels and buttons carry their own.
    window_ = platform::gui::makeForm(windowSettings(), dialogs_);

    // The buttons stay enabled throughout. While a scan runs, Go! and Remove from list drop their clicks, so the
    // hit list never changes under a command; the two that leave stop the scan first.
    auto button = [this](const char* name, Rect place, const char* caption, void (TForm1::*click)(),
                         bool duringScan = false) {
        return &window_->addButton(name, place, caption, {arial(21)}, [this, click, duringScan] {
            if (duringScan || !scanning()) (this->*click)();
        });
    };
    auto label = [this](const char* name, Rect place, const char* text, int pixels) {
        return &window_->addLabel(name, place, text, {arial(pixels)});
    };

    Label1 = label("Label1", {24, 24, 641, 25}, "Kestrel Installation Finder", 21);
    Button1 = button("Button1", {16, 376, 65, 49}, "&Go!", &TForm1::Button1Click);
    Button2 = button("Button2", {520, 376, 153, 49}, "&Save and Exit", &TForm1::Button2Click, true);
    ListBox1 = &window_->addListBox("ListBox1", {48, 112, 73, 225});
    ListBox2 = &window_->addListBox("ListBox2", {136, 112, 513, 225});
    Label2 = label("Label2", {48, 88, 80, 21}, "Drives:", 16);
    Label3 = label("Label3", {136, 88, 161, 21}, "Kestrel installations:", 16);
    Button3 = button("Button3", {96, 376, 185, 49}, "&Remove from list", &TForm1::Button3Click);
    Label4 = label("Label4", {24, 56, 641, 17}, "Click \"Go!\" to start scanning your drives!", 16);
    Button4 = button("Button4", {296, 376, 209, 49}, "E&xit without saving", &TForm1::Button4Click, true);
    StatusLabel = &window_->addLabel("StatusLabel", {24, 345, 641, 17}, "", {{"Arial", 12}});

    window_->setTabOrder({Button1, Button2, ListBox1, ListBox2, Button3, Button4});
}

} // namespace finder
