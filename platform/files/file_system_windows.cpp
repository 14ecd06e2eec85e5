#include "platform/files/file_system.h"

#include "platform/text/wide_text_windows.h"

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX 1
#include <windows.h>

namespace platform {
namespace {

// The attributes of what is at the path, a symbolic link followed; nothing when the path leads nowhere.
std::optional<DWORD> attributesAt(const std::string& path) {
    const std::wstring wide = systemPath(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return attributes;
    // Opening goes through the link; a folder opens only with backup semantics.
    const HANDLE target = ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (target == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(target, &info) != 0;
    ::CloseHandle(target);
    return known ? std::optional<DWORD>(info.dwFileAttributes) : std::nullopt;
}

} // namespace

bool fileExists(const std::string& path) {
    const auto attributes = attributesAt(path);
    return attributes && (*attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

bool folderExists(const std::string& path) {
    const auto attributes = attributesAt(path);
    return attributes && (*attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::optional<std::string> findFirstMatch(const std::string& pattern) {
    WIN32_FIND_DATAW found{};
    const HANDLE search =
        ::FindFirstFileExW(systemPath(pattern).c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return std::nullopt;
    std::optional<std::string> first;
    do {
        const std::wstring_view name = found.cFileName;
        if (name != L"." && name != L"..") first = utf8Text(name);
    } while (!first && ::FindNextFileW(search, &found));
    ::FindClose(search);
    return first;
}

} // namespace platform
