#include "platform/process/process.h"

#include "platform/files/path_parts.h"
#include "platform/text/wide_text_windows.h"

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX 1
#include <windows.h>

namespace platform {

const char kExecutableSuffix[] = ".exe";

std::string executableFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return ".";
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2); // cut off: the path is longer than the buffer
    }
    return folderOf(utf8Text(path));
}

bool startDetached(const std::string& path) {
    // A relative name would be looked up in the working folder.
    const bool absolute =
        (path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/')) || path.starts_with("\\\\");
    if (!absolute) return false;
    // The program is named by its full path, so nothing is looked up in the working folder or PATH; the command
    // line is that path quoted, as the program's own first argument.
    const std::wstring program = systemPath(path);
    std::wstring commandLine = L"\"" + wideText(path) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                          DETACHED_PROCESS | CREATE_NEW_PROCESS_GROUP, nullptr, nullptr, &startup, &started))
        return false;
    ::CloseHandle(started.hThread);
    ::CloseHandle(started.hProcess);
    return true;
}

} // namespace platform
