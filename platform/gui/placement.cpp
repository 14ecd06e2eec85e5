#include "placement.h"

#include "scaling.h"

#include <algorithm>

namespace platform::gui {
namespace {

Size clientAt(const WindowDesign& design, const Frame& frame, int dpi) {
    const Size size = scaled(design.size, dpi);
    if (!design.outerSize) return size;
    // A frame that takes more than the design allowed for, a shadow say, must not cut the controls.
    const Size least = scaled(Size{design.size.width - kDesignFrame.left - kDesignFrame.right,
                                   design.size.height - kDesignFrame.top - kDesignFrame.bottom},
                              dpi);
    return {std::max(size.width - frame.left - frame.right, least.width),
            std::max(size.height - frame.top - frame.bottom, least.height)};
}

Size outerOf(Size client, const Frame& frame) {
    return {client.width + frame.left + frame.right, client.height + frame.top + frame.bottom};
}

bool fits(Size outer, const Rect& area) {
    return outer.width <= area.width && outer.height <= area.height;
}

// Moves the window just enough to lie inside, and keeps the top-left corner inside where it cannot.
int inside(int wanted, int length, int areaStart, int areaLength) {
    return std::max(areaStart, std::min(wanted, areaStart + areaLength - length));
}

} // namespace

Point centredIn(const Rect& workArea, int width, int height) {
    return {workArea.left + (workArea.width - width) / 2, workArea.top + (workArea.height - height) / 2};
}

Placement placeOnScreen(const WindowDesign& design, const Screen& screen, const Frame& frame) {
    const int smallest = std::min(screen.leastDpi, screen.dpi);
    int dpi = screen.dpi;
    while (dpi > smallest && !fits(outerOf(clientAt(design, frame, dpi), frame), screen.workArea))
        --dpi;
    const Size client = clientAt(design, frame, dpi);
    const Size outer = outerOf(client, frame);
    const Point wanted = design.corner.value_or(centredIn(screen.workArea, outer.width, outer.height));
    const Rect& area = screen.workArea;
    return {dpi,
            {inside(wanted.x, outer.width, area.left, area.width),
             inside(wanted.y, outer.height, area.top, area.height), outer.width, outer.height},
            client};
}

} // namespace platform::gui
