#pragma once

#include "platform/gui/dialogs.h"

class QWidget;

namespace platform::gui {

// Dialogs shown with Qt's own message boxes and file dialogs, modal to the owner window.
class QtDialogs : public Dialogs {
public:
    QtDialogs(QWidget* owner, std::string applicationTitle);

    void errorBox(const std::string& text) override;
    void message(MessageKind kind, const std::string& text) override;
    std::optional<std::string> chooseFileToOpen(const FileDialogRequest& request) override;
    std::optional<std::string> chooseFileToSave(const FileDialogRequest& request) override;

private:
    QWidget* owner_;
    std::string title_;
};

// "ini-File|*.ini|All|*" becomes "ini-File (*.ini);;All (*)".
std::string qtFileFilter(const std::string& filter);

} // namespace platform::gui
