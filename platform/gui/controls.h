#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <string>

class QLabel;
class QPushButton;
class QWidget;

namespace platform::gui {

enum FontStyle { Regular = 0, Bold = 1, Italic = 2 };

// Fonts are given by pixel height, as the window layouts are measured in pixels at 96 dpi.
QFont pixelFont(const char* family, int pixelHeight, int style = Regular);

// Maps the layout's font names to metric-compatible fonts that a Linux machine has.
void installFontSubstitutes();

struct LabelLook {
    QFont font;
    QColor color = {};      // invalid: the palette's own
    QColor background = {}; // invalid: transparent
    bool wordWrap = false;
};

// A fixed-size label with centred text, named for tests and tools.
QLabel* makeLabel(QWidget* parent, const char* name, QRect geometry, const std::string& text, const LabelLook& look);

// A push button; a "&" in the caption marks its Alt access key.
QPushButton* makeButton(QWidget* parent, const char* name, QRect geometry, const std::string& caption,
                        const QFont& font, const QColor& color = {});

} // namespace platform::gui
