#include "platform/gui/qt/qt_dialogs.h"
#include "platform/gui/qt/x11_frame.h"
#include "test_support/gui/qt_modal.h"
#include "test_support/temp_dir.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include <QAbstractButton>
#include <QMessageBox>
#include <QScreen>
#include <QtMath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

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

namespace {

TEST(QtDialogsTest, SaveDialogAddsTheDefaultExtensionAndReplacesWithoutAsking) {
    test_support::TempDir dir;
    test_support::writeFile(dir.file("old.ini"), "");
    QtDialogs dialogs(nullptr, "tallyard");
    const platform::gui::FileDialogRequest request{"Select a file where to save to!", "ini-File|*.ini", "ini",
                                                   dir.file("old.ini")};
    struct Case {
        const char* typed;
        std::string chosen;
    } cases[] = {{"laps", dir.file("laps.ini")}, {"old.ini", dir.file("old.ini")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QString title;
        test_support::onNextModal<QFileDialog>([&title, &c](QFileDialog* d) {
            title = d->windowTitle();
            // The offered file is selected once the folder has been listed, which happens in the background.
            auto* view = d->findChild<QListView*>(QStringLiteral("listView"));
            EXPECT_TRUE(QTest::qWaitFor([view] { return view->selectionModel()->hasSelection(); }, 3000));
            // Typing drops the offered file from the selection only while the name box has the focus.
            d->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            name->setFocus();
            name->clear(); // the dialog opened in the offered file's folder: a bare name lands there
            QTest::keyClicks(name, QString::fromLatin1(c.typed));
            QTest::keyClick(name, Qt::Key_Return);
        });
        EXPECT_EQ(dialogs.chooseFileToSave(request), c.chosen);
        EXPECT_EQ(title, QStringLiteral("Select a file where to save to!"));
    }
}

TEST(QtDialogsTest, OpenDialogOffersTheLastNameAndCancelGivesNothing) {
    test_support::TempDir dir;
    test_support::writeFile(dir.file("laps.ini"), "");
    QtDialogs dialogs(nullptr, "tallyard");
    const platform::gui::FileDialogRequest request{"Select a file where to load from!", "ini-File|*.ini", "ini",
                                                   dir.file("laps.ini")};
    test_support::onNextModal<QFileDialog>([](QFileDialog* d) { static_cast<QDialog*>(d)->accept(); });
    EXPECT_EQ(dialogs.chooseFileToOpen(request), dir.file("laps.ini"));
    test_support::onNextModal<QFileDialog>([](QFileDialog* d) { static_cast<QDialog*>(d)->reject(); });
    EXPECT_EQ(dialogs.chooseFileToOpen(request), std::nullopt);
}

} // namespace

namespace {

// Run on small screens at large scalings too (see kestrel_add_screen_tests), where a file dialog sized for its
// contents reached below the screen.
TEST(QtDialogsTest, EachDialogOpensOnTheScreen) {
    QtDialogs dialogs(nullptr, "tallyard");
    const platform::gui::FileDialogRequest request{"Select a file where to load from!", "ini-File|*.ini", "ini", {}};
    const struct {
        const char* name;
        std::function<void()> show;
    } cases[] = {
        {"open", [&] { dialogs.chooseFileToOpen(request); }},
        {"save", [&] { dialogs.chooseFileToSave(request); }},
        {"error box", [&] { dialogs.errorBox("Datei nicht gefunden."); }},
        {"message", [&] { dialogs.message(MessageKind::Warning, "Datei nicht gefunden."); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::onNextModal<QDialog>([](QDialog* d) {
            const QRect area = d->screen()->availableGeometry();
            // A message box takes its size as it is shown.
            EXPECT_TRUE(QTest::qWaitFor([&] { return d->width() <= area.width() && d->height() <= area.height(); }))
                << d->width() << "x" << d->height() << " is larger than " << area.width() << "x" << area.height();
            // A window manager frames the dialog some time after it is shown; the X server knows the frame, the
            // offscreen platform has none.
            const auto outer = [d] {
                const platform::gui::Frame frame =
                    platform::gui::onX11() ? platform::gui::x11Frame(*d->windowHandle()) : platform::gui::Frame{};
                const qreal ratio = d->devicePixelRatio();
                return d->geometry().adjusted(-qCeil(frame.left / ratio), -qCeil(frame.top / ratio),
                                              qCeil(frame.right / ratio), qCeil(frame.bottom / ratio));
            };
            const char* framed = std::getenv("KESTREL_TEST_FRAMED");
            if (framed && std::string(framed) == "1") {
                EXPECT_TRUE(QTest::qWaitFor([&] { return outer() != d->geometry(); }, 15000)) << "no frame came";
            }
            EXPECT_TRUE(QTest::qWaitFor([&] { return area.contains(outer()); }, 15000))
                << outer().x() << "," << outer().y() << " " << outer().width() << "x" << outer().height()
                << " is not inside " << area.width() << "x" << area.height();
            d->reject();
        });
        c.show();
    }
}

} // namespace
