#include "edit_box.h"

#include "dialogs.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <algorithm>

namespace platform::gui {

EditBox::EditBox(QWidget* parent, Dialogs& dialogs, int limit) : QLineEdit(parent), dialogs_(dialogs), limit_(limit) {
    setMaxLength(limit_);
    connect(this, &QLineEdit::textEdited, this, &EditBox::userEdited);
}

void EditBox::setText(const std::string& text) {
    const QString t = QString::fromStdString(text);
    if (t == QLineEdit::text())
        return;
    // Qt would cut the text to maxLength; the program's text is shown in full.
    fitLengthLimit(t.size());
    {
        const QSignalBlocker quiet(this);
        QLineEdit::setText(t);
    }
    if (onChange_)
        onChange_();
}

void EditBox::userEdited() {
    fitLengthLimit(QLineEdit::text().size());
    if (onChange_)
        dialogs_.runUserEvent(onChange_);
}

void EditBox::fitLengthLimit(qsizetype shownLength) {
    setMaxLength(static_cast<int>(std::max<qsizetype>(limit_, shownLength)));
}

void EditBox::keyPressEvent(QKeyEvent* event) {
    // While a longer program text is shown, a typed character may not make the text longer than the limit.
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier);
    if (printable && QLineEdit::text().size() - selectedText().size() + typed.size() > limit_) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace platform::gui
