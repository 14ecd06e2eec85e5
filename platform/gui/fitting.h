#pragma once

#include "look.h"

#include <optional>

namespace platform::gui {

// A control fitted to the scaling its window is laid out at: its place and font as designed, scaled to the layout's
// dpi, and its box grown where its text needs more room, inside the client area (grownToShow). Written once for
// every back-end, which measures the text and applies the box and the font.
class Fitting {
public:
    Fitting(Rect place, Font font) : place_(place), font_(std::move(font)) {}
    virtual ~Fitting() = default;

    // Lays the control out at `dpi` in a client area of `client` pixels: its font first, as the text is measured
    // in it, then its box. The form calls it for every layout.
    virtual void fit(int dpi, Size client);

protected:
    // Client coordinates at 96 dpi and the font, as designed.
    const Rect& designedPlace() const { return place_; }
    const Font& designedFont() const { return font_; }
    // The dpi of the layout; 96 before the first.
    int dpi() const { return dpi_; }
    // Fits the box again to a text that changed; before the form's first layout, the place as designed holds.
    void fitText();
    // A width measured at the layout's scaling, in pixels at 96 dpi.
    int designWidth(double units) const;

    // The back-end's part: the room that the control's text needs in `box`, in its present font (nothing for a
    // control without text), and showing a font and a box.
    virtual Size needed(const Rect& /*box*/) const { return {}; }
    virtual void applyFont(const Font& font) = 0;
    virtual void applyBox(const Rect& box) = 0;

private:
    Rect place_;
    Font font_;
    int dpi_ = 96;
    std::optional<Size> client_;
};

} // namespace platform::gui
