#pragma once

#include <QLineEdit>
#include <functional>
#include <string>

namespace platform::gui {

class Dialogs;

// An edit box that notifies as the programs expect: a text set by the program runs the change handler at once,
// nested inside the call and only when the text differs, with errors passing to the caller; the user's typing
// runs it after every change, with errors shown in the error box. Typing is limited to `limit` characters while
// a longer text set by the program is shown in full.
class EditBox : public QLineEdit {
    Q_OBJECT
public:
    EditBox(QWidget* parent, Dialogs& dialogs, int limit);

    void setChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }
    std::string text() const { return QLineEdit::text().toStdString(); }
    void setText(const std::string& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void userEdited();
    void fitLengthLimit(qsizetype shownLength);

    Dialogs& dialogs_;
    int limit_;
    std::function<void()> onChange_;
};

} // namespace platform::gui
