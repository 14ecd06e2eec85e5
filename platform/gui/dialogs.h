#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform::gui {

enum class MessageKind { Warning, Error };

// A message dialog's caption: "Warnung" or "Fehler".
const char* messageCaption(MessageKind kind);

// What a file dialog is asked to show; `filter` is in the "Name|*.ext" form.
struct FileDialogRequest {
    std::string title;
    std::string filter;
    std::string defaultExtension;
    std::string fileName; // offered when the dialog opens
};

// The modal services a window uses. Production shows real dialogs; tests answer them without blocking.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The framework's error box: caption = application title, stop icon, one "OK".
    virtual void errorBox(const std::string& text) = 0;
    // A message dialog: "Warnung" or "Fehler", its icon, the text, one "OK".
    virtual void message(MessageKind kind, const std::string& text) = 0;
    // Gives the chosen file's path, or nothing when the user cancelled.
    virtual std::optional<std::string> chooseFileToOpen(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> chooseFileToSave(const FileDialogRequest& request) = 0;

    // Runs the handler of a user's event; an error it raises is shown in the error box and the program goes on.
    void runUserEvent(const std::function<void()>& handler);
};

} // namespace platform::gui
