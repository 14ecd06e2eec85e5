#include "search_folder.h"

#include "platform/name_order.h"

namespace finder {
namespace {

using platform::EntryKind;
using platform::FolderTree;

class Walk {
public:
    Walk(const std::string& fileName, SearchTarget& hits, bool recurse)
        : fileName_(fileName), hits_(hits), recurse_(recurse) {}

    // Returns false once a stop was asked for.
    bool search(FolderTree::Folder& folder, const std::string& base) {
        const std::vector<platform::FolderEntry> entries =
            folder.list([this](std::string_view name, EntryKind kind) { return wanted(name, kind); });
        for (const auto& entry : entries)
            if (entry.kind != EntryKind::Folder) hits_.addHit(base + entry.name);
        for (const auto& entry : entries) {
            if (entry.kind != EntryKind::Folder) continue;
            if (hits_.stopRequested()) return false;
            const std::unique_ptr<FolderTree::Folder> subfolder = folder.openSubfolder(entry.name);
            if (!subfolder || !mayEnter(subfolder->flags())) continue;
            const std::string path = base + entry.name;
            hits_.enteringFolder(path);
            if (!search(*subfolder, path + "/")) return false;
        }
        return true;
    }

private:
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
};

} // namespace

void SearchFolder(const platform::FolderTree& tree, const std::string& folder, const std::string& fileName,
                  SearchTarget& hits, bool recurse) {
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    hits.enteringFolder(folder);
    if (const auto root = tree.open(folder)) Walk(fileName, hits, recurse).search(*root, base);
}

} // namespace finder
