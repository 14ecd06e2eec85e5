// The finder window's controls: places, sizes and fonts in pixels at 96 dpi.
#include "Unit1.h"

#include "platform/gui/controls.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace finder {
namespace {

using platform::gui::Bold;
using platform::gui::pixelFont;

QFont arial(int pixels) {
    return pixelFont("Arial", pixels, Bold);
}

QListWidget* makeListBox(QWidget* parent, const char* name, QRect geometry) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setGeometry(geometry);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    return list;
}

} // namespace

void TForm1::createControls() {
    // The window's font is the list boxes' font; labels and buttons carry their own.
    setFont(pixelFont("MS Sans Serif", 11));

    auto button = [this](const char* name, QRect geometry, const char* caption, void (TForm1::*click)()) {
        auto* b = platform::gui::makeButton(this, name, geometry, caption, arial(21));
        connect(b, &QPushButton::clicked, this, [this, click] { runCommand(click); });
        return b;
    };
    auto label = [this](const char* name, QRect geometry, const char* text, int pixels) {
        return platform::gui::makeLabel(this, name, geometry, text, {arial(pixels)});
    };

    Label1 = label("Label1", {24, 24, 641, 25}, "Kestrel Installation Finder", 21);
    Button1 = button("Button1", {16, 376, 65, 49}, "&Go!", &TForm1::Button1Click);
    Button2 = button("Button2", {520, 376, 153, 49}, "&Save and Exit", &TForm1::Button2Click);
    ListBox1 = makeListBox(this, "ListBox1", {48, 112, 73, 225});
    ListBox2 = makeListBox(this, "ListBox2", {136, 112, 513, 225});
    Label2 = label("Label2", {48, 88, 80, 21}, "Drives:", 16);
    Label3 = label("Label3", {136, 88, 161, 21}, "Kestrel installations:", 16);
    Button3 = button("Button3", {96, 376, 185, 49}, "&Remove from list", &TForm1::Button3Click);
    Label4 = label("Label4", {24, 56, 641, 17}, "Click \"Go!\" to start scanning your drives!", 16);
    Button4 = button("Button4", {296, 376, 209, 49}, "E&xit without saving", &TForm1::Button4Click);
    StatusLabel = platform::gui::makeLabel(this, "StatusLabel", {24, 345, 641, 17}, "", {pixelFont("Arial", 12)});

    setTabOrder(Button1, Button2);
    setTabOrder(Button2, ListBox1);
    setTabOrder(ListBox1, ListBox2);
    setTabOrder(ListBox2, Button3);
    setTabOrder(Button3, Button4);
    Button1->setFocus();
}

} // namespace finder
