#include "dialogs.h"

#include "platform/errors/error_text.h"

#include <exception>

namespace platform::gui {

const char* messageCaption(MessageKind kind) {
    return kind == MessageKind::Warning ? "Warnung" : "Fehler";
}

void Dialogs::runUserEvent(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        errorBox(errorBoxText(e.what()));
    }
}

} // namespace platform::gui
