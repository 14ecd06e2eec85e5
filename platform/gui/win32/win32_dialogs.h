#pragma once

#include "platform/gui/dialogs.h"

namespace platform::gui {

// The system's message boxes and common file dialogs, modal to the active window.
class Win32Dialogs : public Dialogs {
public:
    explicit Win32Dialogs(std::string applicationTitle) : title_(std::move(applicationTitle)) {}

    void errorBox(const std::string& text) override;
    void message(MessageKind kind, const std::string& text) override;
    std::optional<std::string> chooseFileToOpen(const FileDialogRequest& request) override;
    std::optional<std::string> chooseFileToSave(const FileDialogRequest& request) override;

private:
    std::string title_;
};

// "ini-File|*.ini" becomes "ini-File\0*.ini\0\0", the filter form of the file dialogs.
std::wstring win32FileFilter(const std::string& filter);

} // namespace platform::gui
