#pragma once

#include <QRect>

class QScreen;
class QWidget;

namespace platform::gui {

// How tall a panel of the compositor's is along the top of the screen where the X server cannot tell, in device
// pixels: weston's, under whose Xwayland the windows were seen under it.
constexpr int kUnseenPanelHeight = 32;

// The part of the screen that windows may take, in Qt's logical pixels: the screen's work area, less a strip along
// the top as tall as a panel where the X server is an Xwayland that reports no work area. Its compositor's panels
// are no X windows, and without a work area nothing on X tells where they lie.
QRect workArea(const QScreen& screen);

// Places a dialog before it is first shown where Qt would put it, centred over its owner's window (or in the work
// area while that is hidden), and inside the work area. Placed once shown, it would be placed after the window
// system has it, which weston's window manager for Xwayland ignores.
void placeDialog(QWidget& dialog);

} // namespace platform::gui
