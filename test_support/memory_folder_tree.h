#pragma once

#include "platform/files/folder_tree.h"

#include <chrono>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace test_support {

// An entry of a folder tree held in memory.
struct MemoryEntry {
    std::string name;
    platform::EntryKind kind = platform::EntryKind::File;
    platform::DosFlags flags;
    bool unreadable = false;
    std::vector<MemoryEntry> entries; // a folder's or a folder link's, in listing order
};

MemoryEntry file(std::string name, platform::DosFlags flags = {});
MemoryEntry folder(std::string name, std::vector<MemoryEntry> entries = {}, platform::DosFlags flags = {});
// A path of the in-memory tree written with "/", in the platform's separator.
std::string memoryPath(std::string_view slashed);

// A link to a folder, with what following it would show.
MemoryEntry folderLink(std::string name, std::vector<MemoryEntry> entries);
MemoryEntry unreadableFolder(std::string name, std::vector<MemoryEntry> entries);

// A folder tree held in memory, for what a Linux test folder cannot show: hidden and system flags, folder links
// that open when asked to (as Windows junctions do), a listing order of the test's choosing, folders that refuse
// to be listed. Records how the walk used it. Its paths are written with the platform's separator, the root being
// the separator alone, so that a walk over it builds paths as it does over the system's folders.
class MemoryFolderTree : public platform::FolderTree {
public:
    // The entries of the root; each listing takes at least `eachListing`, as from a disk.
    explicit MemoryFolderTree(std::vector<MemoryEntry> top, std::chrono::microseconds eachListing = {});

    std::unique_ptr<Folder> open(const std::string& path) const override;
    // What openAtMost leaves; nothing without it.
    std::optional<std::size_t> foldersLeftToOpen() const override;

    // Opening a folder beyond `folders` open at once throws what a real tree throws when the process has no handle
    // left. Set before the walk begins.
    void openAtMost(int folders);
    // The opening or the listing of the folder at `path` throws `error` the next time, and only then. Set before
    // the walk begins.
    enum class Step { Opening, Listing };
    void failOnce(const std::string& path, Step step, std::exception_ptr error);

    // The listing of the folder at `path` waits until `until` says so, or the listing is stopped, for at most ten
    // seconds: a walk held there while another thread goes on. Set before the walk begins.
    void holdListing(const std::string& path, std::function<bool()> until);
    // Whether a held listing waited the whole time.
    bool heldInVain() const;
    // How often the folder at a path was opened, or tried to be.
    int openings(const std::string& path) const;
    // How often the folder at a path was listed.
    int listings(const std::string& path) const;
    // The most folders that were open at the same time.
    int mostOpenAtOnce() const;

private:
    class MemoryFolder;
    // Under the lock.
    void failIfAsked(const std::string& path, Step step) const;

    MemoryEntry top_;
    std::chrono::microseconds eachListing_;
    std::map<std::string, std::function<bool()>> holds_;
    std::optional<int> openAtMost_;
    mutable std::mutex mutex_;
    mutable std::map<std::pair<std::string, Step>, std::exception_ptr> failures_;
    mutable bool heldInVain_ = false;
    mutable std::map<std::string, int> openings_;
    mutable std::map<std::string, int> listings_;
    mutable int open_ = 0;
    mutable int mostOpen_ = 0;
};

} // namespace test_support
