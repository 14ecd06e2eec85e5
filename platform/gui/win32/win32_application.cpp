#include "platform/gui/application.h"
#include "platform/text/wide_text_windows.h"
#include "win32_dialogs.h"
#include "win32_message_loop.h"

#include <windows.h>

#include <commctrl.h>

namespace platform::gui {
namespace {

// The executable's name without its folder and extension, as the program's own title.
std::string programName() {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
    return utf8Text(name.substr(0, name.rfind(L'.')));
}

class Win32Application final : public Application {
public:
    explicit Win32Application(const std::string& title) : dialogs_(title.empty() ? programName() : title) {
        const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
        InitCommonControlsEx(&classes);
    }

    Dialogs& dialogs() override { return dialogs_; }

    int run() override {
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0)
            dispatch(message);
        return static_cast<int>(message.wParam);
    }

private:
    Win32Dialogs dialogs_;
};

} // namespace

// Windows scales each window by its own monitor's dpi, and the form lays itself out for that.
std::unique_ptr<Application> makeApplication(int&, char**, const std::string& title, const WindowDesign&) {
    return std::make_unique<Win32Application>(title);
}

} // namespace platform::gui
