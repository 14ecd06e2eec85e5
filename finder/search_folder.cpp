#include "search_folder.h"

#include "platform/files/path_parts.h"
#include "platform/text/name_order.h"

#include <vector>

namespace finder {
namespace {

using platform::EntryKind;
using platform::FolderTree;

// One level of the walk: an open folder and the subfolders of it still to be walked.
struct Level {
    std::unique_ptr<FolderTree::Folder> folder;
    std::vector<std::string> subfolders;
    std::size_t next = 0;
    std::size_t baseLength = 0; // of the walk's path while it is inside this folder, "/" included
};

// Depth first, with the levels on a stack of its own rather than the call stack, and one path text that grows and
// shrinks with the depth: time and memory stay linear in the depth of the tree.
class Walk {
public:
    Walk(const std::string& fileName, SearchTarget& hits, bool recurse)
        : fileName_(fileName), hits_(hits), recurse_(recurse) {}

    void run(std::unique_ptr<FolderTree::Folder> root, std::string base) {
        path_ = std::move(base);
        std::vector<Level> levels;
        levels.push_back(searched(std::move(root)));
        while (!levels.empty()) {
            Level& level = levels.back();
            if (level.next == level.subfolders.size()) {
                levels.pop_back();
                continue;
            }
            if (hits_.stopRequested()) return;
            const std::string& name = level.subfolders[level.next++];
            std::unique_ptr<FolderTree::Folder> subfolder = level.folder->openSubfolder(name);
            if (!subfolder || !mayEnter(subfolder->flags())) continue;
            path_.resize(level.baseLength);
            path_ += name;
            hits_.enteringFolder(path_);
            path_ += platform::kSeparator;
            levels.push_back(searched(std::move(subfolder)));
        }
    }

private:
    // Lists the folder at the current path once: its hits are reported at once, its subfolders kept for later.
    Level searched(std::unique_ptr<FolderTree::Folder> folder) {
        Level level{std::move(folder), {}, 0, path_.size()};
        for (auto& entry :
             level.folder->list([this](std::string_view name, EntryKind kind) { return wanted(name, kind); })) {
            if (entry.kind == EntryKind::Folder)
                level.subfolders.push_back(std::move(entry.name));
            else
                hits_.addHit(path_ + entry.name);
        }
        return level;
    }

    // The whole rule of what a listing yields: plain files of the name are hits, hidden or not; folders are walked
    // (a folder named like the file too); links are never followed, and pipes, devices and sockets are no game
    // data, so they are neither.
    bool wanted(std::string_view name, EntryKind kind) const {
        switch (kind) {
        case EntryKind::File:
            return platform::matchesPattern(name, fileName_);
        case EntryKind::Folder:
            return recurse_;
        case EntryKind::Link:
        case EntryKind::Other:
            break;
        }
        return false;
    }
    static bool mayEnter(const platform::DosFlags& flags) { return !flags.hidden && !flags.system; }

    const std::string& fileName_;
    SearchTarget& hits_;
    const bool recurse_;
    std::string path_;
};

} // namespace

void SearchFolder(const platform::FolderTree& tree, const std::string& folder, const std::string& fileName,
                  SearchTarget& hits, bool recurse) {
    std::string base = folder.empty() || folder.back() == platform::kSeparator ? folder : folder + platform::kSeparator;
    hits.enteringFolder(folder);
    if (auto root = tree.open(folder)) Walk(fileName, hits, recurse).run(std::move(root), std::move(base));
}

} // namespace finder
