#include "platform/ini/ini_storage.h"

#include "platform/text/wide_text_windows.h"

#include <algorithm>
#include <optional>
#include <random>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX 1
#include <windows.h>

namespace platform {
namespace {

// Temporary files start with this, so that an update can find what an earlier, crashed one left behind.
constexpr std::wstring_view kTemporaryPrefix = L"~kestrel-ini-";
constexpr std::wstring_view kTemporarySuffix = L".tmp";

class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() { close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    bool close() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return handle == INVALID_HANDLE_VALUE || ::CloseHandle(handle);
    }

private:
    HANDLE handle_;
};

std::wstring folderPart(const std::wstring& path) {
    return path.substr(0, path.find_last_of(L'\\') + 1);
}

// The file a symbolic link leads to, as a full \\?\ path; the path itself when it is no link.
std::optional<std::wstring> finalTarget(const std::wstring& path, DWORD attributes) {
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return path;
    const Handle link(::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!link.valid()) return std::nullopt;
    std::wstring target(MAX_PATH, L'\0');
    DWORD length = ::GetFinalPathNameByHandleW(link.get(), target.data(), static_cast<DWORD>(target.size()), 0);
    if (length >= target.size()) {
        target.resize(length);
        length = ::GetFinalPathNameByHandleW(link.get(), target.data(), static_cast<DWORD>(target.size()), 0);
    }
    if (length == 0 || length >= target.size()) return std::nullopt;
    target.resize(length);
    return target;
}

// Removes what crashed updates left in the folder. A temporary file that another writer still has open cannot
// be deleted (it is opened without delete sharing) and stays. The rf….tmp backups of ReplaceFileW, which earlier
// versions used, stay too: the name is the system's, any program's replace in this folder makes them, and after a
// crash such a backup may be the only copy of the file.
void clearLeftovers(const std::wstring& folder) {
    WIN32_FIND_DATAW found{};
    const std::wstring pattern = folder + std::wstring(kTemporaryPrefix) + L"*" + std::wstring(kTemporarySuffix);
    const HANDLE search =
        ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) ::DeleteFileW((folder + found.cFileName).c_str());
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

// The old file's access rules, so that the new text is never readable by more people than the old was; empty
// where the file system keeps none (the new file then gets the folder's, as a plain create would).
std::vector<char> securityOf(const std::wstring& path) {
    DWORD size = 0;
    const SECURITY_INFORMATION wanted = DACL_SECURITY_INFORMATION;
    ::GetFileSecurityW(path.c_str(), wanted, nullptr, 0, &size);
    std::vector<char> descriptor(size);
    if (size == 0 || !::GetFileSecurityW(path.c_str(), wanted, descriptor.data(), size, &size)) return {};
    return descriptor;
}

// A new file beside the target with a name no other writer picks: random, and created exclusively.
HANDLE createSibling(const std::wstring& folder, std::vector<char>& security, DWORD attributes, std::wstring& name) {
    std::random_device seed;
    SECURITY_ATTRIBUTES rules{sizeof(SECURITY_ATTRIBUTES), security.empty() ? nullptr : security.data(), FALSE};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + std::wstring(kTemporaryPrefix) + std::to_wstring(seed()) + std::wstring(kTemporarySuffix);
        // No sharing: a clean-up by another writer cannot delete it while it is being written.
        const HANDLE file = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, &rules, CREATE_NEW, attributes, nullptr);
        if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

bool writeAll(HANDLE file, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        DWORD put = 0;
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 1u << 30));
        if (!::WriteFile(file, text.data() + done, chunk, &put, nullptr) || put == 0) return false;
        done += put;
    }
    return true;
}

} // namespace

std::string_view newFileLineEnd() {
    return "\r\n";
}

StoredText readStoredText(const std::string& path, std::string& bytes) {
    const Handle file(::CreateFileW(systemPath(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? StoredText::Missing
                                                                              : StoredText::Unreadable;
    }
    if (::GetFileType(file.get()) != FILE_TYPE_DISK) return StoredText::Unreadable;
    bytes.clear();
    char buffer[64 * 1024];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) return StoredText::Unreadable;
        if (got == 0) return StoredText::Read;
        bytes.append(buffer, got);
    }
}

void replaceStoredText(const std::string& path, const std::string& text) {
    const std::wstring given = prefixedFullPath(wideText(path));
    const DWORD givenAttributes = ::GetFileAttributesW(given.c_str());
    const auto target = finalTarget(given, givenAttributes);
    if (!target) throwIniWriteError(path);
    const DWORD old = ::GetFileAttributesW(target->c_str());
    const bool exists = old != INVALID_FILE_ATTRIBUTES;
    if (exists && (old & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) throwIniWriteError(path);

    const std::wstring folder = folderPart(*target);
    clearLeftovers(folder);
    std::vector<char> security = exists ? securityOf(*target) : std::vector<char>{};
    // The new file carries the old one's hidden, system and archive flags from the start.
    const DWORD kept =
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD attributes = exists && (old & kept) != 0 ? old & kept : FILE_ATTRIBUTE_NORMAL;
    std::wstring sibling;
    Handle file(createSibling(folder, security, attributes, sibling));
    if (!file.valid()) throwIniWriteError(path);
    bool ok = writeAll(file.get(), text) && ::FlushFileBuffers(file.get());
    ok = file.close() && ok;
    // One rename that replaces: at every moment the target is the old file or the new one. ReplaceFileW would move
    // the old file away and the new one in as two steps, and a crash between them leaves no file at all.
    ok = ok && ::MoveFileExW(sibling.c_str(), target->c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) {
        ::DeleteFileW(sibling.c_str());
        throwIniWriteError(path);
    }
    if (exists && ::GetFileAttributesW(target->c_str()) != old) ::SetFileAttributesW(target->c_str(), old);
}

} // namespace platform
