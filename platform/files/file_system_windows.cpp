#include "platform/files/file_system.h"

#include "platform/text/wide_text_windows.h"

#include <cwctype>
#include <string_view>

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

std::optional<std::string> resolvedFolder(const std::string& path) {
    const HANDLE folder =
        ::CreateFileW(systemPath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    std::wstring name(MAX_PATH, L'\0');
    bool known = ::GetFileInformationByHandle(folder, &info) != 0;
    for (DWORD length = 0; known;) {
        length = ::GetFinalPathNameByHandleW(folder, name.data(), static_cast<DWORD>(name.size()),
                                             FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        known = length != 0;
        if (length < name.size()) {
            name.resize(length);
            break;
        }
        name.resize(length);
    }
    ::CloseHandle(folder);
    if (!known || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return std::nullopt;
    // The system names it "\\?\C:\Games"; a folder on a network share ("\\?\UNC\...") is on no drive.
    constexpr std::wstring_view prefix = L"\\\\?\\";
    if (name.starts_with(prefix)) name.erase(0, prefix.size());
    if (name.size() < 3 || name[1] != L':' || name[2] != L'\\') return std::nullopt;
    if (name.size() > 3 && name.back() == L'\\') name.pop_back();
    name[0] = static_cast<wchar_t>(std::towupper(name[0]));
    return utf8Text(name);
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
