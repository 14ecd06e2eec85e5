#include "controls.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace platform::gui {

QFont pixelFont(const char* family, int pixelHeight, int style) {
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(pixelHeight);
    f.setBold(style & Bold);
    f.setItalic(style & Italic);
    return f;
}

void installFontSubstitutes() {
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

QLabel* makeLabel(QWidget* parent, const char* name, QRect geometry, const std::string& text, const LabelLook& look) {
    auto* label = new QLabel(QString::fromStdString(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    label->setFont(look.font);
    label->setWordWrap(look.wordWrap);
    QPalette palette = label->palette();
    if (look.color.isValid())
        palette.setColor(QPalette::WindowText, look.color);
    if (look.background.isValid()) {
        palette.setColor(QPalette::Window, look.background);
        label->setAutoFillBackground(true);
    }
    label->setPalette(palette);
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, QRect geometry, const std::string& caption,
                        const QFont& font, const QColor& color) {
    auto* button = new QPushButton(QString::fromStdString(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setFont(font);
    button->setAutoDefault(false);
    if (color.isValid()) {
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, color);
        button->setPalette(palette);
    }
    return button;
}

} // namespace platform::gui
