#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform::gui {

// Places and sizes are pixels at 96 dpi; a back-end scales them to the screen.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

enum FontStyle { Regular = 0, Bold = 1, Italic = 2 };

// A font by family and character height in pixels, as the layouts give them.
struct Font {
    std::string family;
    int pixelHeight = 0;
    int style = Regular;
    friend bool operator==(const Font&, const Font&) = default;
};

// How a label or a button shows its text; no colour means the system's own.
struct Look {
    Font font;
    std::optional<Rgb> color = {};
    std::optional<Rgb> background = {};
    bool wordWrap = false;
};

} // namespace platform::gui
