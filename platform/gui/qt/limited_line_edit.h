#pragma once

#include <QLineEdit>

namespace platform::gui {

// A line edit whose typing is limited to `limit` characters while a longer text set by the program shows in full:
// Qt's own maxLength would cut that text, so it is raised to the length shown, and a key press is refused that
// would make the text longer than the limit.
class LimitedLineEdit : public QLineEdit {
public:
    LimitedLineEdit(QWidget* parent, int limit);

    void showInFull(const QString& text);
    // After the user's edit: the limit follows the text shown.
    void fitLengthLimit();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int limit_;
};

} // namespace platform::gui
