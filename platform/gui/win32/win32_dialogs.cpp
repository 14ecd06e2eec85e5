#include "win32_dialogs.h"

#include "platform/text/wide_text_windows.h"

#include <windows.h>

#include <commdlg.h>
#include <vector>

namespace platform::gui {
namespace {

void showBox(const std::string& caption, const std::string& text, UINT icon) {
    MessageBoxW(GetActiveWindow(), wideText(text).c_str(), wideText(caption).c_str(), MB_OK | icon);
}

std::optional<std::string> runFileDialog(const FileDialogRequest& request, bool save) {
    const std::wstring title = wideText(request.title);
    const std::wstring filter = win32FileFilter(request.filter);
    const std::wstring extension = wideText(request.defaultExtension);
    std::vector<wchar_t> file(32768, L'\0');
    const std::wstring offered = wideText(request.fileName);
    offered.copy(file.data(), file.size() - 1);

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = GetActiveWindow();
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrTitle = title.c_str();
    dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    // Opening needs an existing file and shows the read-only box; saving replaces a file without asking.
    dialog.Flags = OFN_EXPLORER | (save ? 0 : OFN_FILEMUSTEXIST);
    const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
    if (!chosen) return std::nullopt;
    return utf8Text(file.data());
}

} // namespace

void Win32Dialogs::errorBox(const std::string& text) {
    showBox(title_, text, MB_ICONSTOP);
}

void Win32Dialogs::message(MessageKind kind, const std::string& text) {
    showBox(messageCaption(kind), text, kind == MessageKind::Warning ? MB_ICONWARNING : MB_ICONERROR);
}

std::optional<std::string> Win32Dialogs::chooseFileToOpen(const FileDialogRequest& request) {
    return runFileDialog(request, false);
}

std::optional<std::string> Win32Dialogs::chooseFileToSave(const FileDialogRequest& request) {
    return runFileDialog(request, true);
}

std::wstring win32FileFilter(const std::string& filter) {
    std::wstring out = wideText(filter);
    for (wchar_t& c : out)
        if (c == L'|') c = L'\0';
    out.push_back(L'\0');
    out.push_back(L'\0');
    return out;
}

} // namespace platform::gui
