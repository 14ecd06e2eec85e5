#include "designed_fonts.h"
#include "display_choice.h"
#include "platform/gui/application.h"
#include "qt_dialogs.h"

#include <QApplication>

namespace platform::gui {
namespace {

class QtApplication final : public Application {
public:
    QtApplication(int& argc, char** argv, const std::string& title)
        : app_(argc, argv), dialogs_(nullptr, applicationTitle(title)) {
        addDesignedFonts();
    }

    Dialogs& dialogs() override { return dialogs_; }
    int run() override { return QApplication::exec(); }

private:
    // Kept as the application's name, not its display name: Qt would add that to every window's caption. Qt
    // names an application after its executable by default.
    static std::string applicationTitle(const std::string& title) {
        if (!title.empty()) QCoreApplication::setApplicationName(QString::fromStdString(title));
        return QCoreApplication::applicationName().toStdString();
    }

    QApplication app_;
    QtDialogs dialogs_;
};

} // namespace

std::unique_ptr<Application> makeApplication(int& argc, char** argv, const std::string& title) {
    choosePlatform();
    return std::make_unique<QtApplication>(argc, argv, title);
}

} // namespace platform::gui
