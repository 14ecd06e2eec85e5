#pragma once

#include "platform/gui/placement.h"

#include <QWindow>

namespace platform::gui {

// Whether the application shows its windows on an X server.
bool onX11();

// The frame that a window manager put around a shown window on the X server, in device pixels, as the server has
// it now: the manager's _NET_FRAME_EXTENTS, or else the outermost window it put ours in; none while no manager has
// taken the window in.
Frame x11Frame(const QWindow& window);

} // namespace platform::gui
