#pragma once

#include "platform/gui/look.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <string>

namespace platform::gui {

QFont qtFont(const Font& font);
Font fontOf(const QFont& font);
QColor qtColor(Rgb color);
QRect qtRect(Rect rect);
Rect rectOf(QRect rect);
QString qtText(const std::string& text);

} // namespace platform::gui
