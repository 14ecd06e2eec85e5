#include "search_folder.h"

#include "list_ahead.h"
#include "open_to_enter.h"
#include "read_ahead.h"

#include "platform/files/path_parts.h"
#include "platform/text/name_order.h"

#include <chrono>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

namespace finder {
namespace {

using platform::EntryKind;
using platform::FolderEntry;
using Folder = platform::FolderTree::Folder;

// Levels of the walk that keep their folder open. Deeper than this, a level lets go of its folder while the walk
// is below it and takes it back through ".." of the subfolder it comes back from: the walk then holds a bounded
// number of folders open however deep the tree is, whatever the process's limit.
constexpr std::size_t kOpenLevelsKept = 32;

// One level of the walk: an open folder and the subfolders of it still to be walked.
struct Level {
    std::unique_ptr<Folder> folder;
    ReadAhead::Names subfolders;
    std::size_t next = 0;
    std::size_t baseLength = 0; // of the walk's path while it is inside this folder, "/" included
    bool letGo = false;
    std::shared_ptr<ReadAhead::Level> shared; // what readers see of it, in the upper levels
    std::shared_ptr<ListAhead::Level> ahead;  // where the thread that lists ahead may list
};

// Depth first, with the levels on a stack of its own rather than the call stack, and one path text that grows and
// shrinks with the depth: time and memory stay linear in the depth of the tree.
class Walk {
public:
    Walk(const platform::FolderTree& tree, const std::string& root, const std::string& fileName, SearchTarget& hits,
         bool recurse, int readers)
        : fileName_(fileName), hits_(hits), recurse_(recurse),
          readAhead_(tree, root, std::max(readers - 1, 0), mayEnter),
          listAhead_(readers > 0 ? std::make_unique<ListAhead>(keep(), mayEnter) : nullptr) {}

    void run(std::unique_ptr<Folder> root, std::string base) {
        path_ = std::move(base);
        std::vector<FolderEntry> top = root->list(keep());
        searched(std::move(root), std::move(top), {});
        while (!levels_.empty()) {
            Level& level = levels_.back();
            if (level.next == level.subfolders->size()) {
                climb();
                continue;
            }
            if (hits_.stopRequested()) return;
            const std::size_t index = level.next++;
            const std::string& name = (*level.subfolders)[index];
            if (level.shared) ReadAhead::advanced(*level.shared);
            const ListAhead::Ahead ahead = level.ahead ? listAhead_->take(*level.ahead, index) : ListAhead::Ahead::None;
            if (ahead == ListAhead::Ahead::NotEntered) continue;
            const bool timed = ahead == ListAhead::Ahead::None && readAhead_.waiting();
            const auto began = timed ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
            std::unique_ptr<Folder> folder;
            if (ahead == ListAhead::Ahead::None) {
                folder = openToEnter(*level.folder, name, mayEnter);
                if (!folder) continue;
            }
            path_.resize(level.baseLength);
            path_ += name;
            hits_.enteringFolder(path_);
            path_ += platform::kSeparator;
            std::vector<FolderEntry> entries;
            if (ahead == ListAhead::Ahead::Entered) {
                ListAhead::Listed listed = listAhead_->listing(*level.ahead, index);
                folder = std::move(listed.folder);
                entries = std::move(listed.entries);
            } else {
                entries = folder->list(keep());
            }
            if (timed) readAhead_.listed(std::chrono::steady_clock::now() - began, entries.size());
            searched(std::move(folder), std::move(entries), name);
        }
    }

private:
    // The folder at the current path, listed: its hits are reported at once, its subfolders make a level. `name`
    // is the folder's own, below the deepest level; nothing for the root.
    void searched(std::unique_ptr<Folder> folder, std::vector<FolderEntry> entries,
                  std::optional<std::string_view> name) {
        auto subfolders = std::make_shared<std::vector<std::string>>();
        for (auto& entry : entries) {
            if (entry.kind == EntryKind::Folder)
                subfolders->push_back(std::move(entry.name));
            else
                hits_.addHit(path_ + entry.name);
        }
        if (subfolders->empty()) return;
        // Where the thread lists ahead, the level's folder must stay open: only in levels the walk never lets go of.
        std::shared_ptr<ListAhead::Level> ahead;
        if (listAhead_ && levels_.size() + 1 < kOpenLevelsKept && subfolders->size() > 1)
            ahead = ListAhead::level(*folder, subfolders);
        std::shared_ptr<ReadAhead::Level> shared;
        if (!name)
            shared = readAhead_.entered(nullptr, {}, subfolders);
        else if (const std::shared_ptr<ReadAhead::Level>& parent = levels_.back().shared)
            shared = readAhead_.entered(parent, *name, subfolders);
        if (openLevels_ >= kOpenLevelsKept) {
            Level& parent = levels_.back();
            if (!parent.letGo) {
                parent.folder->letGo();
                parent.letGo = true;
                --openLevels_;
            }
        }
        ++openLevels_;
        if (listAhead_) listAhead_->at(ahead);
        levels_.push_back(
            {std::move(folder), std::move(subfolders), 0, path_.size(), false, std::move(shared), std::move(ahead)});
    }

    void climb() {
        const Level done = std::move(levels_.back());
        levels_.pop_back();
        if (done.shared) readAhead_.left();
        if (!done.letGo) --openLevels_;
        if (listAhead_) listAhead_->at(levels_.empty() ? nullptr : levels_.back().ahead);
        if (levels_.empty() || !levels_.back().letGo) return;
        Level& parent = levels_.back();
        if (parent.folder->takeBack(*done.folder)) {
            parent.letGo = false;
            ++openLevels_;
        } else {
            parent.next = parent.subfolders->size(); // moved away meanwhile: its part of the walk ends
        }
    }

    // The whole rule of what a listing yields: plain files of the name are hits, hidden or not; folders are walked
    // (a folder named like the file too); links are never followed, and pipes, devices and sockets are no game
    // data, so they are neither.
    platform::EntryFilter keep() const {
        return [this](std::string_view name, EntryKind kind) { return wanted(name, kind); };
    }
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
    std::deque<Level> levels_; // which never moves a level, so the walk may hold one while it adds the next
    std::size_t openLevels_ = 0;
    ReadAhead readAhead_;
    std::unique_ptr<ListAhead> listAhead_; // ends first: it lists in the walk's levels
};

} // namespace

int defaultReaders() {
    // The first lists beside the walk. The others mostly wait for the disk, which reads several folders at once
    // faster than one after the other, and do not begin where the folders are cached. Eight read fastest of the
    // numbers measured.
    constexpr int kReaders = 8;
    return kReaders;
}

void SearchFolder(const platform::FolderTree& tree, const std::string& folder, const std::string& fileName,
                  SearchTarget& hits, bool recurse, int readers) {
    std::string base = folder.empty() || folder.back() == platform::kSeparator ? folder : folder + platform::kSeparator;
    hits.enteringFolder(folder);
    if (auto root = tree.open(folder))
        Walk(tree, folder, fileName, hits, recurse, recurse ? readers : 0).run(std::move(root), std::move(base));
}

} // namespace finder
