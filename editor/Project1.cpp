#include "Unit1.h"
#include "platform/gui/controls.h"
#include "platform/gui/qt_dialogs.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::gui::installFontSubstitutes();
    // The title is the program's name, as the error box's caption shows it.
    platform::gui::QtDialogs dialogs(nullptr, QCoreApplication::applicationName().toStdString());
    editor::TForm1 form(dialogs, editor::EditorEnvironment::ofThisProcess());
    if (form.terminated()) return 0;
    form.show();
    return app.exec();
}
