#include "dialogs.h"

#include "platform/error_text.h"

#include <exception>

namespace platform::gui {

void Dialogs::runUserEvent(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        errorBox(errorBoxText(e.what()));
    }
}

} // namespace platform::gui
