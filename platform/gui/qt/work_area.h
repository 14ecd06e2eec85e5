#pragma once

#include <QRect>

class QScreen;
class QWidget;

namespace platform::gui {

// How tall a panel of the compositor's is along the top of the screen where the window system cannot tell, in
// device pixels: weston's, under which the windows were seen.
constexpr int kUnseenPanelHeight = 32;

// The part of the screen that windows may take, in Qt's logical pixels: the screen's work area, less a strip along
// the top as tall as a panel where the window system tells none: on Wayland, and where the X server is an Xwayland
// that reports none. The compositor's panels are no X windows, and without a work area nothing tells where they
// lie; a compositor places a window clear of its panels where it can.
QRect workArea(const QScreen& screen);

// Places a dialog before it is first shown where Qt would put it, centred over its owner's window (or in the work
// area while that is hidden), and inside the work area, made smaller where it would not fit. Placed once shown, it
// would be placed after the window system has it, which weston's window manager for Xwayland ignores.
void placeDialog(QWidget& dialog);

} // namespace platform::gui
