#include "file_dialog.h"

namespace platform::gui {

bool FileDialog::execute(Dialogs& dialogs) {
    const auto chosen = kind_ == Kind::Open ? dialogs.chooseFileToOpen(request_) : dialogs.chooseFileToSave(request_);
    if (!chosen) return false;
    request_.fileName = *chosen;
    return true;
}

} // namespace platform::gui
