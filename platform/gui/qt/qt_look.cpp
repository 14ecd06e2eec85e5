#include "qt_look.h"

#include "designed_fonts.h"

namespace platform::gui {

QFont qtFont(const Font& font) {
    QFont f(drawnFamily(font.family));
    f.setPixelSize(font.pixelHeight);
    f.setBold(font.style & Bold);
    f.setItalic(font.style & Italic);
    return f;
}

Font fontOf(const QFont& font) {
    return {font.family().toStdString(), font.pixelSize(),
            (font.bold() ? Bold : Regular) | (font.italic() ? Italic : Regular)};
}

QColor qtColor(Rgb color) {
    return QColor(color.red, color.green, color.blue);
}

QRect qtRect(Rect rect) {
    return QRect(rect.left, rect.top, rect.width, rect.height);
}

Rect rectOf(QRect rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

QString qtText(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace platform::gui
