#pragma once

#include "look.h"

namespace platform::gui {

// Design pixels (at 96 dpi) in units of the given dpi, rounded to the nearest.
int scaled(int designPixels, int dpi);
Size scaled(Size size, int dpi);
Rect scaled(Rect rect, int dpi);
Font scaled(Font font, int dpi);
// Units at the given dpi back in design pixels, rounded up: a text measured back never seems narrower than it is.
int unscaled(double units, int dpi);

// A control's box grown where its text needs more room than the layout gave it: sideways about its middle, as its
// text is centred, and downwards; then moved back inside the client area where growing took it out. It grows no
// larger than the client area; the text is never made smaller.
Rect grownToShow(Rect box, Size needed, Size client);

} // namespace platform::gui
