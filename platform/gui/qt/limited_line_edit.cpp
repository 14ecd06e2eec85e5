#include "limited_line_edit.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <algorithm>

namespace platform::gui {

LimitedLineEdit::LimitedLineEdit(QWidget* parent, int limit) : QLineEdit(parent), limit_(limit) {
    setMaxLength(limit_);
}

void LimitedLineEdit::showInFull(const QString& text) {
    setMaxLength(std::max(limit_, static_cast<int>(text.size())));
    const QSignalBlocker quiet(this);
    setText(text);
}

void LimitedLineEdit::fitLengthLimit() {
    setMaxLength(std::max(limit_, static_cast<int>(text().size())));
}

void LimitedLineEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier);
    if (printable && text().size() - selectedText().size() + typed.size() > limit_) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace platform::gui
