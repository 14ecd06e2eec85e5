#include "Unit1.h"
#include "platform/files/folder_tree.h"
#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "system_folders.h"

#include <iostream>

int main(int argc, char** argv) try {
    // The application's title, which the error box shows as its caption.
    const auto application =
        platform::gui::makeApplication(argc, argv, "ScoutKestrel", designOf(finder::TForm1::windowSettings()));
    const auto folders = finder::systemFolders();
    finder::TForm1 Form1(application->dialogs(), *folders, finder::FinderEnvironment::ofThisProcess());
    Form1.window().show();
    return application->run();
} catch (const platform::gui::NoDisplay& error) {
    std::cerr << "scoutkestrel: " << error.what() << '\n';
    return 1;
}
