#pragma once

#include "placement.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace platform::gui {

class Dialogs;

// The program's window system: made first in main, it runs the message loop until the last window has closed.
class Application {
public:
    virtual ~Application() = default;
    // The real dialogs, modal to the active window; the error box's caption is the application's title.
    virtual Dialogs& dialogs() = 0;
    virtual int run() = 0;
};

// No display could be opened for the windows; the text says so in one sentence.
class NoDisplay : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An empty title means the program's own name. Throws NoDisplay where there is nothing to show a window on.
// `mainWindow` is the design of the program's main window: where the window system scales a whole program alike
// (Qt), the program runs at the largest scaling at which that window fits its screen, at most the desktop's.
std::unique_ptr<Application> makeApplication(int& argc, char** argv, const std::string& title,
                                             const WindowDesign& mainWindow);

} // namespace platform::gui
