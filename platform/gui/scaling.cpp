#include "scaling.h"

#include <algorithm>
#include <cmath>

namespace platform::gui {

int scaled(int designPixels, int dpi) {
    const long long units = static_cast<long long>(designPixels) * dpi;
    return static_cast<int>(units >= 0 ? (units + 48) / 96 : (units - 48) / 96);
}

Size scaled(Size size, int dpi) {
    return {scaled(size.width, dpi), scaled(size.height, dpi)};
}

Rect scaled(Rect rect, int dpi) {
    // Edges rather than sizes are scaled, so that boxes that touch at 96 dpi still touch.
    const int left = scaled(rect.left, dpi);
    const int top = scaled(rect.top, dpi);
    return {left, top, scaled(rect.left + rect.width, dpi) - left, scaled(rect.top + rect.height, dpi) - top};
}

Font scaled(Font font, int dpi) {
    font.pixelHeight = scaled(font.pixelHeight, dpi);
    return font;
}

int unscaled(double units, int dpi) {
    return static_cast<int>(std::ceil(units * 96 / dpi));
}

Rect grownToShow(Rect box, Size needed, Size client) {
    if (needed.width > box.width) {
        const int width = std::min(needed.width, std::max(box.width, client.width));
        box.left = std::max(0, std::min(box.left - (width - box.width) / 2, client.width - width));
        box.width = width;
    }
    if (needed.height > box.height) {
        const int height = std::min(needed.height, std::max(box.height, client.height));
        box.top = std::max(0, std::min(box.top, client.height - height));
        box.height = height;
    }
    return box;
}

} // namespace platform::gui
