#include "Unit1.h"
#include "platform/folder_tree.h"
#include "platform/gui/controls.h"
#include "platform/gui/qt_dialogs.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The application's title, which the error box shows as its caption. Not the display name: Qt would add that
    // to the window's caption.
    QCoreApplication::setApplicationName(QStringLiteral("ScoutKestrel"));
    platform::gui::installFontSubstitutes();
    platform::gui::QtDialogs dialogs(nullptr, QCoreApplication::applicationName().toStdString());
    const platform::LinuxFolderTree folders;
    finder::TForm1 Form1(dialogs, folders, finder::FinderEnvironment::ofThisProcess());
    Form1.show();
    return app.exec();
}
