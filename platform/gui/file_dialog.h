#pragma once

#include "dialogs.h"

#include <string>

namespace platform::gui {

// An open or save dialog that keeps its settings and, like a dialog component on a form, offers the file name
// chosen the last time when it opens again.
class FileDialog {
public:
    enum class Kind { Open, Save };

    FileDialog(Kind kind, std::string title, std::string filter, std::string defaultExtension)
        : kind_(kind), request_{std::move(title), std::move(filter), std::move(defaultExtension), {}} {}

    // True when the user chose a file; fileName() then holds its path.
    bool execute(Dialogs& dialogs);
    const std::string& fileName() const { return request_.fileName; }

private:
    Kind kind_;
    FileDialogRequest request_;
};

} // namespace platform::gui
