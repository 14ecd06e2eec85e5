#include "platform/files/folder_tree_windows.h"

#include "platform/errors/io_error.h"
#include "platform/text/wide_text_windows.h"

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX 1
#include <windows.h>

namespace platform {
namespace {

bool isFolder(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool isPlainFolder(DWORD attributes) {
    return isFolder(attributes) && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

// A folder whose listing has already begun: the first entry is read when the folder is opened, which is where an
// unreadable folder shows. One open listing per folder, so one per level of the walk.
class WindowsFolder final : public FolderTree::Folder {
public:
    // `path` is a full \\?\ path ending in "\".
    static std::unique_ptr<WindowsFolder> open(std::wstring path, DWORD attributes) {
        auto folder = std::unique_ptr<WindowsFolder>(new WindowsFolder(std::move(path), attributes));
        const std::wstring pattern = folder->path_ + L"*";
        folder->search_ = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &folder->next_, FindExSearchNameMatch,
                                             nullptr, FIND_FIRST_EX_LARGE_FETCH);
        if (folder->search_ == INVALID_HANDLE_VALUE) {
            // A shortage of handles passes; the folder is not one to pass over.
            if (::GetLastError() == ERROR_TOO_MANY_OPEN_FILES) throw ioError(kTooManyOpenFiles);
            return nullptr;
        }
        return folder;
    }

    ~WindowsFolder() override {
        if (search_ != INVALID_HANDLE_VALUE) ::FindClose(search_);
    }
    WindowsFolder(const WindowsFolder&) = delete;
    WindowsFolder& operator=(const WindowsFolder&) = delete;

    std::vector<FolderEntry> list(const EntryFilter& keep, const ListingStop& stop) override {
        // The system hands over a large folder's entries a few hundred at a time; the stop is asked about as often.
        constexpr std::size_t kEntriesPerFetch = 256;
        std::vector<FolderEntry> kept;
        if (search_ == INVALID_HANDLE_VALUE) return kept;
        std::size_t seen = 0;
        do {
            if (++seen % kEntriesPerFetch == 0 && stop && stop()) break;
            const std::wstring_view wide = next_.cFileName;
            if (wide == L"." || wide == L"..") continue;
            const std::string name = utf8Text(wide);
            const EntryKind kind = entryKindOf(next_.dwFileAttributes);
            if (keep(name, kind)) kept.push_back({name, kind});
        } while (::FindNextFileW(search_, &next_));
        ::FindClose(search_);
        search_ = INVALID_HANDLE_VALUE;
        return kept;
    }

    DosFlags flags() override { return dosFlagsFromBits(attributes_); }

    std::unique_ptr<Folder> openSubfolder(const std::string& name) const override {
        if (name.empty() || name == "." || name == ".." || name.find_first_of("\\/") != std::string::npos)
            return nullptr;
        std::wstring path = path_ + wideText(name);
        const DWORD attributes = ::GetFileAttributesW(path.c_str());
        if (!isPlainFolder(attributes)) return nullptr;
        return open(path + L"\\", attributes);
    }

private:
    WindowsFolder(std::wstring path, DWORD attributes) : path_(std::move(path)), attributes_(attributes) {}

    const std::wstring path_;
    const DWORD attributes_;
    HANDLE search_ = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAW next_{};
};

} // namespace

EntryKind entryKindOf(std::uint32_t attributes) {
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return EntryKind::Link;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EntryKind::Folder;
    return attributes & FILE_ATTRIBUTE_DEVICE ? EntryKind::Other : EntryKind::File;
}

// The walk begins at a drive's root, which is searched whatever it reports: under Wine, Z:\ is a link to the Unix
// root and carries the reparse attribute. Below it, reparse points are never entered.
std::unique_ptr<FolderTree::Folder> WindowsFolderTree::open(const std::string& path) const {
    std::wstring full = prefixedFullPath(wideText(path));
    if (!full.ends_with(L'\\')) full += L'\\';
    const DWORD attributes = ::GetFileAttributesW(full.c_str());
    if (!isFolder(attributes)) return nullptr;
    return WindowsFolder::open(std::move(full), attributes);
}

} // namespace platform
