#include "search_folder.h"

#include "cache_warmers.h"
#include "hand_off_thread.h"
#include "open_to_enter.h"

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
using Outcome = HandOffThread::Outcome;

// Levels of the walk that keep their folder open. Deeper than this, a level lets go of its folder while the walk
// is below it and takes it back through ".." of the subfolder it comes back from: the walk then holds a bounded
// number of folders open however deep the tree is, whatever the process's limit.
constexpr std::size_t kOpenLevelsKept = 32;

// One level of the walk: an open folder and the subfolders of it still to be walked.
struct Level {
    std::unique_ptr<Folder> folder;
    HandOffThread::Names subfolders;
    std::size_t next = 0;
    std::size_t pathLength = 0; // of the walk's path while it is inside this folder, the separator included
    bool letGo = false;
    std::shared_ptr<CacheWarmers::WalkFolder> forWarmers; // in the upper levels, while warmers run
    std::shared_ptr<HandOffThread::Claims> handOff;       // where the hand-off thread may list
};

// Depth first, with the levels on a stack of its own rather than the call stack, and one path text that grows and
// shrinks with the depth: time and memory stay linear in the depth of the tree.
class Walk {
public:
    Walk(const platform::FolderTree& tree, const std::string& root, const std::string& fileName, SearchTarget& hits,
         bool recurse, SearchHelpers helpers)
        : fileName_(fileName), hits_(hits), recurse_(recurse),
          cacheWarmers_(tree, root, helpers.cacheWarmers, mayEnter),
          handOff_(helpers.handOffThread ? std::make_unique<HandOffThread>(keep(), mayEnter, stop()) : nullptr) {}

    void run(std::unique_ptr<Folder> root, std::string base) {
        path_ = std::move(base);
        std::vector<FolderEntry> top = root->list(keep(), stop());
        if (hits_.stopRequested()) return;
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
            if (level.forWarmers) CacheWarmers::advanced(*level.forWarmers);
            const Outcome handed = level.handOff ? handOff_->take(*level.handOff, index) : Outcome::NotClaimed;
            if (handed == Outcome::NotEntered) continue;
            const bool timed = handed == Outcome::NotClaimed && cacheWarmers_.waiting();
            const auto began = timed ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
            std::unique_ptr<Folder> folder;
            if (handed == Outcome::NotClaimed) {
                folder = openToEnter(*level.folder, name, mayEnter);
                if (!folder) continue;
            }
            path_.resize(level.pathLength);
            path_ += name;
            hits_.enteringFolder(path_);
            path_ += platform::kSeparator;
            std::vector<FolderEntry> entries;
            if (handed == Outcome::Entered) {
                HandOffThread::Listed listed = handOff_->listing(*level.handOff, index);
                folder = std::move(listed.folder);
                entries = std::move(listed.entries);
            } else {
                entries = folder->list(keep(), stop());
            }
            if (hits_.stopRequested()) return; // the listing may have been cut short
            if (timed) cacheWarmers_.listed(std::chrono::steady_clock::now() - began, entries.size());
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
        // The hand-off thread opens subfolders in the level's folder, which must stay open for it: only in levels
        // that never let go of their folder.
        std::shared_ptr<HandOffThread::Claims> handOff;
        if (handOff_ && levels_.size() + 1 < kOpenLevelsKept && subfolders->size() > 1)
            handOff = HandOffThread::claims(*folder, subfolders);
        std::shared_ptr<CacheWarmers::WalkFolder> forWarmers;
        if (!name)
            forWarmers = cacheWarmers_.entered(nullptr, {}, subfolders);
        else if (const std::shared_ptr<CacheWarmers::WalkFolder>& parent = levels_.back().forWarmers)
            forWarmers = cacheWarmers_.entered(parent, *name, subfolders);
        if (openLevels_ >= kOpenLevelsKept) {
            Level& parent = levels_.back();
            if (!parent.letGo) {
                parent.folder->letGo();
                parent.letGo = true;
                --openLevels_;
            }
        }
        ++openLevels_;
        if (handOff_) handOff_->at(handOff);
        levels_.push_back({std::move(folder), std::move(subfolders), 0, path_.size(), false, std::move(forWarmers),
                           std::move(handOff)});
    }

    void climb() {
        const Level done = std::move(levels_.back());
        levels_.pop_back();
        if (done.forWarmers) cacheWarmers_.left();
        if (!done.letGo) --openLevels_;
        if (handOff_) handOff_->at(levels_.empty() ? nullptr : levels_.back().handOff);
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
    platform::ListingStop stop() const {
        return [this] { return hits_.stopRequested(); };
    }
    static bool mayEnter(const platform::DosFlags& flags) { return !flags.hidden && !flags.system; }

    const std::string& fileName_;
    SearchTarget& hits_;
    const bool recurse_;
    std::string path_;
    std::deque<Level> levels_; // which never moves a level, so the walk may hold one while it adds the next
    std::size_t openLevels_ = 0;
    CacheWarmers cacheWarmers_;
    std::unique_ptr<HandOffThread> handOff_; // ends first: it opens subfolders in the walk's levels
};

} // namespace

SearchHelpers defaultHelpers() {
    // The hand-off thread gains on every tree. The cache warmers mostly wait for the disk, which reads several
    // folders at once faster than one after the other, and do not begin where the folders are cached; seven read
    // fastest of the numbers measured.
    constexpr int kCacheWarmers = 7;
    return {true, kCacheWarmers};
}

void SearchFolder(const platform::FolderTree& tree, const std::string& folder, const std::string& fileName,
                  SearchTarget& hits, bool recurse, SearchHelpers helpers) {
    std::string base = folder.empty() || folder.back() == platform::kSeparator ? folder : folder + platform::kSeparator;
    hits.enteringFolder(folder);
    if (auto root = tree.open(folder))
        Walk(tree, folder, fileName, hits, recurse, recurse ? helpers : SearchHelpers{})
            .run(std::move(root), std::move(base));
}

} // namespace finder
