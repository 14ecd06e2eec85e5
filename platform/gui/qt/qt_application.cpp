#include "designed_fonts.h"
#include "display_choice.h"
#include "platform/gui/application.h"
#include "qt_dialogs.h"
#include "qt_look.h"
#include "scale_choice.h"

#include <QApplication>

namespace platform::gui {
namespace {

class QtApplication final : public Application {
public:
    QtApplication(int& argc, char** argv, const std::string& title, const WindowDesign& mainWindow)
        : scale_(argc, argv, mainWindow), app_(argc, argv), dialogs_(nullptr, applicationTitle(title)) {
        scale_.giveBackUserSetting();
        addDesignedFonts();
    }

    Dialogs& dialogs() override { return dialogs_; }
    int run() override { return QApplication::exec(); }

private:
    // Kept as the application's name, not its display name: Qt would add that to every window's caption. Qt
    // names an application after its executable by default.
    static std::string applicationTitle(const std::string& title) {
        if (!title.empty()) QCoreApplication::setApplicationName(qtText(title));
        return QCoreApplication::applicationName().toStdString();
    }

    const ScaleChoice scale_;
    QApplication app_;
    QtDialogs dialogs_;
};

} // namespace

std::unique_ptr<Application> makeApplication(int& argc, char** argv, const std::string& title,
                                             const WindowDesign& mainWindow) {
    choosePlatform();
    return std::make_unique<QtApplication>(argc, argv, title, mainWindow);
}

} // namespace platform::gui
