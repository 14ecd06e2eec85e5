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
        // One byte more than the size, to see a file that grows meanwhile: it is not read.
        std::string bytes(static_cast<std::size_t>(size.QuadPart) + 1, '\0');
        std::size_t got = 0;
        DWORD n = 0;
        while (got < bytes.size() &&
               ::ReadFile(file, bytes.data() + got, static_cast<DWORD>(bytes.size() - got), &n, nullptr) && n > 0)
            got += n;
        if (got < bytes.size()) {
            bytes.resize(got);
            text = std::move(bytes);
        }
    }
    ::CloseHandle(file);
    return text;
}

} // namespace finder
