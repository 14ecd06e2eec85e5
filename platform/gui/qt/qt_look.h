#pragma once

#include "platform/gui/look.h"

#include <QColor>
#include <QFont>
#include <QRect>

namespace platform::gui {

QFont qtFont(const Font& font);
Font fontOf(const QFont& font);
QColor qtColor(Rgb color);
QRect qtRect(Rect rect);
Rect rectOf(QRect rect);

// Maps the layouts' font names to metric-compatible fonts that a Linux machine has.
void installFontSubstitutes();

} // namespace platform::gui
