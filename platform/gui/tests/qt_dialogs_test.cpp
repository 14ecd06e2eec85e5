#include "platform/gui/qt_dialogs.h"
#include "test_support/modal.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <gtest/gtest.h>

using platform::gui::MessageKind;
using platform::gui::QtDialogs;

namespace {

struct Shown {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    qsizetype buttons = 0;
};


TEST(QtDialogsTest, BoxesCarryTheirTitleIconAndOneOkButton) {
    QtDialogs dialogs(nullptr, "tallyard");
    struct Case {
        const char* name;
        std::function<void()> show;
        const char* title;
        QMessageBox::Icon icon;
    } cases[] = {
        {"error box", [&] { dialogs.errorBox("Datei nicht gefunden."); }, "tallyard", QMessageBox::Critical},
        {"warning", [&] { dialogs.message(MessageKind::Warning, "Datei nicht gefunden."); }, "Warnung",
         QMessageBox::Warning},
        {"error", [&] { dialogs.message(MessageKind::Error, "Datei nicht gefunden."); }, "Fehler",
         QMessageBox::Critical},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Shown shown;
        test_support::onNextModal<QMessageBox>([&shown](QMessageBox* box) {
            shown = {box->windowTitle(), box->text(), box->icon(), box->buttons().size()};
            box->button(QMessageBox::Ok)->click();
        });
        c.show();
        EXPECT_EQ(shown.title.toStdString(), c.title);
        EXPECT_EQ(shown.text.toStdString(), "Datei nicht gefunden.");
        EXPECT_EQ(shown.icon, c.icon);
        EXPECT_EQ(shown.buttons, 1);
    }
}

TEST(QtDialogsTest, FileFiltersBecomeQtFilters) {
    EXPECT_EQ(platform::gui::qtFileFilter("ini-File|*.ini"), "ini-File (*.ini)");
    EXPECT_EQ(platform::gui::qtFileFilter("Text|*.txt;*.log|All|*"), "Text (*.txt *.log);;All (*)");
}

} // namespace
