#pragma once

#include "look.h"

#include <optional>

namespace platform::gui {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// Where a window of the given outer size stands centred in the screen's work area (the screen less its task bars
// and docks).
Point centredIn(const Rect& workArea, int width, int height);

// What a window manager or the system draws around a window's client area: title bar, borders and whatever else
// it counts as the window's own, a drop shadow included.
struct Frame {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const Frame&, const Frame&) = default;
};

// The screen a window opens on, in the back-end's own units: logical pixels for Qt, device pixels for Win32. A
// design pixel is dpi / 96 units at the desktop's scaling. A layout that does not fit at it takes a smaller dpi, but
// none below leastDpi: the dpi at which one design pixel takes one device pixel.
struct Screen {
    Rect workArea;
    int dpi = 96;
    int leastDpi = 96;
};

// A window as designed, in pixels at 96 dpi.
struct WindowDesign {
    // The client size; for a resizable window the outer size, frame included.
    Size size;
    bool outerSize = false;
    // The outer top-left corner in the screen's units; none: centred in the work area.
    std::optional<Point> corner;
};

// The frame that a resizable window's outer size was designed around: the Windows frame at 96 dpi. Its client
// area is the least that a window laid out by an outer size gets, whatever frame a window manager counts.
constexpr Frame kDesignFrame{8, 31, 8, 8};

// Where a window opens and at which scaling its contents are laid out.
struct Placement {
    int dpi = 96;
    Rect outer;
    Size client;
    friend bool operator==(const Placement&, const Placement&) = default;
};

// The window at the desktop's scaling where that fits the work area, otherwise at the largest scaling that fits,
// but never smaller than the design's own size; placed where it was designed to be (or centred), and moved just
// enough to lie inside the work area. A window that does not fit even at its design's size keeps its top-left
// corner, title bar included, in the work area.
Placement placeOnScreen(const WindowDesign& design, const Screen& screen, const Frame& frame);

} // namespace platform::gui
