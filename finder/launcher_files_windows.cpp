#include "launcher_files.h"

#include "platform/text/wide_text_windows.h"

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX 1
#include <windows.h>

namespace finder {

std::optional<std::string> readLauncherFile(const std::string& path) {
    const HANDLE file = ::CreateFileW(platform::systemPath(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::optional<std::string> text;
    LARGE_INTEGER size{};
    if (::GetFileType(file) == FILE_TYPE_DISK && ::GetFileSizeEx(file, &size) &&
        static_cast<unsigned long long>(size.QuadPart) <= kMaxLauncherFileBytes) {
        text = readAllOf(static_cast<std::size_t>(size.QuadPart), [file](char* into, std::size_t room) {
            DWORD n = 0;
            return ::ReadFile(file, into, static_cast<DWORD>(room), &n, nullptr) ? std::size_t{n} : 0;
        });
    }
    ::CloseHandle(file);
    return text;
}

} // namespace finder
