#include "Unit1.h"
#include "platform/gui/application.h"
#include "platform/gui/form.h"

#include <iostream>

int main(int argc, char** argv) try {
    // The title is the program's name, as the error box's caption shows it.
    const auto application = platform::gui::makeApplication(argc, argv, "", designOf(editor::TForm1::windowSettings()));
    editor::TForm1 form(application->dialogs(), editor::EditorEnvironment::ofThisProcess());
    if (form.terminated()) return 0;
    form.window().show();
    return application->run();
} catch (const platform::gui::NoDisplay& error) {
    std::cerr << "tallyard: " << error.what() << '\n';
    return 1;
}
