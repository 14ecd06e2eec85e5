#include "read_ahead.h"

#include "platform/threads/background_thread.h"

#include <algorithm>

namespace finder {
namespace {

using platform::EntryKind;
using Folder = platform::FolderTree::Folder;

// The levels of the walk, from the top, that readers take subfolders of: below them the walk is never far from
// what is left of them. And the levels a reader holds open below the subfolder it took: deeper it reads no
// further, so that readers hold a bounded number of handles whatever the tree.
constexpr std::size_t kLevelsShared = 16;
constexpr std::size_t kLevelsReadThrough = 12;

bool isFolder(std::string_view /*name*/, EntryKind kind) {
    return kind == EntryKind::Folder;
}

} // namespace

class ReadAhead::Level {
    friend class ReadAhead;
    std::vector<std::string> path; // the names that lead from the root to its folder
    Names subfolders;
    std::atomic<std::size_t> next = 0; // the walk's next subfolder
    std::atomic<bool> left = false;
    std::size_t unclaimed = 0; // subfolders from this one on are taken by readers; under the lock

    bool claimable() const { return unclaimed > next + 1; }
    // Whether the walk has been through the subfolder: a reader in it while the walk is there too stays ahead.
    bool passed(std::size_t index) const { return left || next > index + 1; }
};

struct ReadAhead::Claim {
    std::shared_ptr<const Level> level;
    std::size_t index = 0;
};

ReadAhead::ReadAhead(const platform::FolderTree& tree, const std::string& root, int readers,
                     std::function<bool(const platform::DosFlags&)> enter)
    : enter_(std::move(enter)) {
    if (readers == 0) return;
    root_ = tree.open(root);
    if (!root_) return;
    // Started last, once every member the readers use is there.
    for (int i = 0; i < readers; ++i)
        threads_.emplace_back([this] { serve(); });
}

ReadAhead::~ReadAhead() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    work_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

std::shared_ptr<ReadAhead::Level> ReadAhead::entered(const Level* parent, std::string_view name, Names subfolders) {
    if (threads_.empty()) return nullptr;
    if (parent && parent->path.size() + 1 >= kLevelsShared) return nullptr;
    auto level = std::make_shared<Level>();
    if (parent) {
        level->path = parent->path;
        level->path.emplace_back(name);
    }
    level->unclaimed = subfolders->size();
    level->subfolders = std::move(subfolders);
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        levels_.push_back(level);
        wake = idle_ > 0 && claimable();
    }
    // One reader at a time: one that takes a subfolder wakes the next while more are left.
    if (wake) work_.notify_one();
    return level;
}

void ReadAhead::listed(std::chrono::steady_clock::duration took, std::size_t entries) {
    // A folder in the cache is opened and listed in tens of microseconds and a few per entry; one read from the
    // disk, even a fast one, takes longer than that. A thread may be kept from running for as long now and then,
    // but not for several folders in a row.
    constexpr auto kCachedAtMost = std::chrono::microseconds(200);
    constexpr auto kCachedPerEntry = std::chrono::microseconds(2);
    constexpr int kSlowInARow = 3;
    if (diskWaitedFor_) return;
    slowInARow_ = took > kCachedAtMost + kCachedPerEntry * entries ? slowInARow_ + 1 : 0;
    if (slowInARow_ < kSlowInARow) return;
    {
        std::lock_guard lock(mutex_);
        diskWaitedFor_ = true;
    }
    work_.notify_all();
}

void ReadAhead::advanced(Level& level) {
    ++level.next;
}

void ReadAhead::left(Level& level) {
    level.left = true;
    std::lock_guard lock(mutex_);
    levels_.pop_back();
}

// The last unclaimed subfolder of the uppermost level that has one beyond the one the walk takes next.
bool ReadAhead::claim(Claim& claim) {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (ending_) return false;
        // The walk moves on meanwhile, without the lock: what is claimable is looked at once.
        const auto hasUnclaimed = [](const std::shared_ptr<Level>& each) { return each->claimable(); };
        auto level = levels_.end();
        if (diskWaitedFor_) level = std::find_if(levels_.begin(), levels_.end(), hasUnclaimed);
        if (level != levels_.end()) {
            claim = {*level, --(*level)->unclaimed};
            if (idle_ > 0 && claimable()) work_.notify_one();
            return true;
        }
        ++idle_;
        work_.wait(lock);
        --idle_;
    }
}

bool ReadAhead::claimable() const {
    return diskWaitedFor_ && std::any_of(levels_.begin(), levels_.end(),
                                         [](const std::shared_ptr<Level>& level) { return level->claimable(); });
}

void ReadAhead::serve() {
    // Once the folders are in the system's cache, reading them again only takes time from the walk.
    platform::runInBackground();
    Claim taken;
    while (claim(taken)) {
        // A reader reads only to warm the cache: a folder it cannot read, the walk reports as it finds it.
        try {
            readThrough(taken);
        } catch (...) {
        }
        taken = {};
    }
}

// Depth first, in the walk's order, while the walk has not gone past the subfolder.
void ReadAhead::readThrough(const Claim& claim) {
    struct Open {
        std::unique_ptr<Folder> folder;
        std::vector<std::string> subfolders;
        std::size_t next = 0;
    };
    const Level& level = *claim.level;
    std::unique_ptr<Folder> at;
    for (const std::string& name : level.path) {
        at = (at ? *at : *root_).openSubfolder(name);
        if (!at) return;
    }
    std::unique_ptr<Folder> folder = (at ? *at : *root_).openSubfolder((*level.subfolders)[claim.index]);
    at.reset();
    std::vector<Open> open;
    while (folder) {
        if (ending_ || level.passed(claim.index)) return;
        if (enter_(folder->flags())) {
            std::vector<std::string> subfolders;
            for (platform::FolderEntry& entry : folder->list(isFolder))
                subfolders.push_back(std::move(entry.name));
            if (!subfolders.empty() && open.size() < kLevelsReadThrough)
                open.push_back({std::move(folder), std::move(subfolders)});
        }
        folder.reset();
        while (!folder && !open.empty()) {
            Open& deepest = open.back();
            if (deepest.next == deepest.subfolders.size())
                open.pop_back();
            else
                folder = deepest.folder->openSubfolder(deepest.subfolders[deepest.next++]);
        }
    }
}

} // namespace finder
