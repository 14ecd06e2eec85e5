#include "search_folder.h"

#include "cache_warmers.h"
#include "hand_off_thread.h"
#include "open_to_enter.h"

#include "platform/errors/io_error.h"
#include "platform/files/path_parts.h"
#include "platform/text/name_order.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace finder {
namespace {

using platform::EntryKind;
using platform::FolderEntry;
using Folder = platform::FolderTree::Folder;
using Outcome = HandOffThread::Outcome;

// Levels of the walk that keep their folder open. Deeper than this, a level lets go of its folder while the walk
// is below it and takes it back through ".." of the subfolder it comes back from: the walk then holds a bounded
// number of folders open however deep the tree is.
constexpr std::size_t kOpenLevelsKept = 32;
// The folders the walk holds open at most: those of its levels, and the one it opens next or takes back.
constexpr std::size_t kWalkHandles = kOpenLevelsKept + 1;
// Handles left to the rest of the program while it searches: its window may open a font or an icon meanwhile.
constexpr std::size_t kLeftToTheProgram = 16;

// What the helpers may hold open: what the process can spare beside the walk and the rest of the program. The
// hand-off thread comes first, as it gains on every tree; a cache warmer runs only where its whole share is left.
struct Allowance {
    std::size_t handOffHandles = 0; // none where the hand-off thread does not run
    int cacheWarmers = 0;
};

Allowance allowance(SearchHelpers helpers, std::optional<std::size_t> foldersLeft) {
    const std::size_t handOffHandles = helpers.handOffThread ? HandOffThread::kHeldListings : 0;
    if (!foldersLeft) return {handOffHandles, helpers.cacheWarmers};
    const std::size_t needed = kWalkHandles + kLeftToTheProgram;
    std::size_t spare = *foldersLeft > needed ? *foldersLeft - needed : 0;
    Allowance allowed;
    allowed.handOffHandles = std::min(spare, handOffHandles);
    spare -= allowed.handOffHandles;
    // The warmers share one more, their own root folder.
    if (spare > 1)
        allowed.cacheWarmers = static_cast<int>(
            std::min((spare - 1) / CacheWarmers::kHandlesEach, static_cast<std::size_t>(helpers.cacheWarmers)));
    return allowed;
}

// Opens a folder through a shortage of handles: the helpers let go of theirs first, and a shortage that the rest
// of the program causes passes once it closes its files. Only one that outlasts a tenth of a second ends the walk,
// with its error.
template <class Open> auto openThroughShortage(Open open, const std::function<void()>& letHelpersGo) {
    constexpr int kTries = 50;
    constexpr auto kBetweenTries = std::chrono::milliseconds(2);
    for (int tries = 1;; ++tries) {
        try {
            return open();
        } catch (const platform::EInOutError& e) {
            if (e.code() != platform::kTooManyOpenFiles || tries == kTries) throw;
        }
        letHelpersGo();
        std::this_thread::sleep_for(kBetweenTries);
    }
}

// One level of the walk: an open folder and the subfolders of it still to be walked.
struct Level {
    std::unique_ptr<Folder> folder;
    HandOffThread::Names subfolders;
    std::size_t next = 0;
    std::size_t pathLength = 0; // of the walk's path while it is inside this folder, the separator included
    bool letGo = false;
    std::shared_ptr<CacheWarmers::Level> forWarmers;  // in the upper levels, while warmers run
    std::shared_ptr<HandOffThread::Level> forHandOff; // where the hand-off thread may list
};

// Depth first, with the levels on a stack of its own rather than the call stack, and one path text that grows and
// shrinks with the depth: time and memory stay linear in the depth of the tree.
class Walk {
public:
    Walk(const platform::FolderTree& tree, const std::string& root, const std::string& fileName, SearchTarget& hits,
         bool recurse, const SearchedPlaces& searched, Allowance allowed)
        : fileName_(fileName), hits_(hits), recurse_(recurse), searched_(searched),
          cacheWarmers_(tree, root, allowed.cacheWarmers, mayEnterFolder, helpersStop()),
          handOffThread_(allowed.handOffHandles > 0 ? std::make_unique<HandOffThread>(
                                                          keep(), mayEnterFolder, helpersStop(), allowed.handOffHandles)
                                                    : nullptr) {}
    // Tells every helper at once that the walk has ended; the members' ends then wait for each, as they end side by
    // side within one read of a listing.
    ~Walk() { ended_ = true; }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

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
            if (level.forWarmers) CacheWarmers::took(*level.forWarmers);
            const Outcome handed =
                level.forHandOff ? handOffThread_->take(*level.forHandOff, index) : Outcome::NotClaimed;
            if (handed == Outcome::NotEntered) continue;
            const bool timed = handed == Outcome::NotClaimed && cacheWarmers_.waiting();
            const auto began = timed ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
            std::unique_ptr<Folder> folder;
            if (handed == Outcome::NotClaimed) {
                folder = openThroughShortage([&] { return openToEnter(*level.folder, name, mayEnterFolder); },
                                             [this] { letHelpersGo(); });
                if (!folder) continue;
            }
            path_.resize(level.pathLength);
            path_ += name;
            hits_.enteringFolder(path_);
            path_ += platform::kSeparator;
            std::vector<FolderEntry> entries;
            if (handed == Outcome::Entered) {
                HandOffThread::Listed listed = handOffThread_->listing(*level.forHandOff, index);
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
        // Before the helpers see the subfolders, so that none of them lists a folder searched already.
        const bool passingOver = !searched_.empty() && searched_.below(path_);
        for (auto& entry : entries) {
            if (entry.kind != EntryKind::Folder)
                hits_.addHit(path_ + entry.name);
            else if (!passingOver || !searched_.contains(path_ + entry.name))
                subfolders->push_back(std::move(entry.name));
        }
        if (subfolders->empty()) return;
        // The hand-off thread opens subfolders in the level's folder, which must stay open for it: only in levels
        // that never let go of their folder.
        std::shared_ptr<HandOffThread::Level> forHandOff;
        if (handOffThread_ && levels_.size() + 1 < kOpenLevelsKept && subfolders->size() > 1)
            forHandOff = HandOffThread::level(*folder, subfolders);
        std::shared_ptr<CacheWarmers::Level> forWarmers;
        if (!name)
            forWarmers = cacheWarmers_.entered(nullptr, {}, subfolders);
        else if (const std::shared_ptr<CacheWarmers::Level>& parent = levels_.back().forWarmers)
            forWarmers = cacheWarmers_.entered(parent, *name, subfolders);
        if (openLevels_ >= kOpenLevelsKept) {
            Level& parent = levels_.back();
            if (!parent.letGo) {
                assert(!parent.forHandOff && "a level that hands off never lets go of its folder");
                parent.folder->letGo();
                parent.letGo = true;
                --openLevels_;
            }
        }
        ++openLevels_;
        if (handOffThread_) handOffThread_->at(forHandOff);
        levels_.push_back({std::move(folder), std::move(subfolders), 0, path_.size(), false, std::move(forWarmers),
                           std::move(forHandOff)});
    }

    void climb() {
        const Level done = std::move(levels_.back());
        levels_.pop_back();
        assert((!done.forHandOff || handOffThread_->noneOutstanding(*done.forHandOff)) &&
               "a level is left only once the walk has taken every subfolder the hand-off thread claimed there");
        if (done.forWarmers) cacheWarmers_.left();
        if (!done.letGo) --openLevels_;
        if (handOffThread_) handOffThread_->at(levels_.empty() ? nullptr : levels_.back().forHandOff);
        if (levels_.empty() || !levels_.back().letGo) return;
        Level& parent = levels_.back();
        if (openThroughShortage([&] { return parent.folder->takeBack(*done.folder); }, [this] { letHelpersGo(); })) {
            parent.letGo = false;
            ++openLevels_;
        } else {
            parent.next = parent.subfolders->size(); // moved away meanwhile: its part of the walk ends
        }
    }

    // The process is short of handles: the cache warmers end and close their folders, and the hand-off thread
    // opens no more.
    void letHelpersGo() {
        cacheWarmers_.end();
        if (handOffThread_) handOffThread_->stopClaiming();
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
    // The helpers end on a stop, which reaches them all at once, and on the walk's end.
    platform::ListingStop helpersStop() const {
        return [this] { return ended_ || hits_.stopRequested(); };
    }

    const std::string& fileName_;
    SearchTarget& hits_;
    const bool recurse_;
    const SearchedPlaces& searched_;
    std::string path_;
    std::deque<Level> levels_; // which never moves a level, so the walk may hold one while it adds the next
    std::size_t openLevels_ = 0;
    std::atomic<bool> ended_ = false; // asked by the helpers from their own threads
    CacheWarmers cacheWarmers_;
    std::unique_ptr<HandOffThread> handOffThread_; // ends first: it opens subfolders in the walk's levels
};

} // namespace

SearchHelpers defaultHelpers() {
    // The hand-off thread gains on every tree. The cache warmers mostly wait for the disk, which reads several
    // folders at once faster than one after the other, and do not begin where the folders are cached; seven read
    // fastest of the numbers measured.
    constexpr int kCacheWarmers = 7;
    return {true, kCacheWarmers};
}

namespace {

void search(const platform::FolderTree& tree, const std::string& folder, const std::string& fileName,
            SearchTarget& hits, bool recurse, const SearchedPlaces& searched, SearchHelpers helpers) {
    std::string base = folder.empty() || folder.back() == platform::kSeparator ? folder : folder + platform::kSeparator;
    hits.enteringFolder(folder);
    std::unique_ptr<Folder> root = openThroughShortage([&] { return tree.open(folder); }, [] {});
    if (!root) return;
    const Allowance allowed = recurse ? allowance(helpers, tree.foldersLeftToOpen()) : Allowance{};
    Walk(tree, folder, fileName, hits, recurse, searched, allowed).run(std::move(root), std::move(base));
}

} // namespace

void SearchFolder(const platform::FolderTree& tree, const std::string& folder, const std::string& fileName,
                  SearchTarget& hits, bool recurse, SearchHelpers helpers) {
    search(tree, folder, fileName, hits, recurse, SearchedPlaces(), helpers);
}

void searchFolderPassingOver(const platform::FolderTree& tree, const std::string& folder, const std::string& fileName,
                             SearchTarget& hits, const SearchedPlaces& searched, SearchHelpers helpers) {
    search(tree, folder, fileName, hits, true, searched, helpers);
}

} // namespace finder
