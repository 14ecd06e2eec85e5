#include "read_ahead.h"

#include "open_to_enter.h"

#include "platform/threads/background_thread.h"

#include <algorithm>

namespace finder {
namespace {

using platform::EntryKind;
using Folder = platform::FolderTree::Folder;

// The levels of the walk, from the top, that readers know of: below them the walk is never far from where it
// entered the last one. And the folders a reader holds open, one below the other: deeper it reads no further, so
// that readers hold a bounded number of handles whatever the tree.
constexpr std::size_t kLevelsShared = 16;
constexpr std::size_t kLevelsReadThrough = 12;

bool isFolder(std::string_view /*name*/, EntryKind kind) {
    return kind == EntryKind::Folder;
}

} // namespace

class ReadAhead::Level {
    friend class ReadAhead;
    // The way to its folder from the root, kept for readers: the walk makes a level for each folder it enters.
    std::shared_ptr<const Level> parent; // nothing at the root
    std::string name;
    std::size_t index = 0; // of its folder among the parent's subfolders
    std::size_t depth = 0;
    Names subfolders;
    std::atomic<std::size_t> next = 0; // the walk's next subfolder
    // Subfolders from this one on are taken by readers; under the lock. None are left to take where readers had
    // taken the folder itself before the walk got there.
    std::size_t unclaimed = 0;

    // The walk's next subfolder stays the walk's: a reader there would only read what the walk waits for anyway.
    bool claimable() const { return unclaimed > next + 1; }
    Position position() const;
};

// A folder a reader has listed, kept open while some of its subfolders are left to take: its reader takes them from
// the last one down, and a reader with nothing of its own left takes the last one of the uppermost branch there is.
struct ReadAhead::Branch {
    std::unique_ptr<Folder> folder;
    std::vector<std::string> subfolders;
    Position position;
    std::size_t untaken = 0; // subfolders before this one are left; under the lock

    // Whether the next subfolder to take comes after where the walk is; those before it do not either.
    bool leftAfter(const Position& walk) const;
};

// A folder for a reader: a subfolder of a reader's branch or of one of the walk's levels.
struct ReadAhead::Take {
    std::shared_ptr<const Branch> branch;
    std::shared_ptr<const Level> level;
    std::size_t index = 0;
};

namespace {

// Whether subfolder `index` of the folder at `parent` comes after `walk` in the walk's order.
bool after(const std::vector<std::size_t>& parent, std::size_t index, const std::vector<std::size_t>& walk) {
    const std::size_t common = std::min(parent.size(), walk.size());
    for (std::size_t i = 0; i < common; ++i)
        if (parent[i] != walk[i]) return parent[i] > walk[i];
    if (walk.size() <= parent.size()) return true; // below where the walk is
    return index > walk[parent.size()];
}

} // namespace

bool ReadAhead::Branch::leftAfter(const Position& walk) const {
    return untaken > 0 && after(position, untaken - 1, walk);
}

ReadAhead::ReadAhead(const platform::FolderTree& tree, const std::string& root, int readers,
                     std::function<bool(const platform::DosFlags&)> enter)
    : enter_(std::move(enter)) {
    if (readers == 0) return;
    root_ = tree.open(root);
    if (!root_) return;
    branches_.resize(static_cast<std::size_t>(readers));
    // Started last, once every member the readers use is there.
    for (std::size_t i = 0; i < branches_.size(); ++i)
        threads_.emplace_back([this, i] { serve(i); });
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

std::shared_ptr<ReadAhead::Level> ReadAhead::entered(const std::shared_ptr<Level>& parent, std::string_view name,
                                                     Names subfolders) {
    if (threads_.empty()) return nullptr;
    if (parent && parent->depth + 1 >= kLevelsShared) return nullptr;
    auto level = std::make_shared<Level>();
    if (parent) {
        level->parent = parent;
        level->name = name;
        level->index = parent->next - 1;
        level->depth = parent->depth + 1;
    }
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        const bool readersHadIt = parent && (level->index >= parent->unclaimed || parent->unclaimed == 0);
        level->unclaimed = readersHadIt ? 0 : subfolders->size();
        level->subfolders = std::move(subfolders);
        levels_.push_back(level);
        wake = idle_ > 0 && diskWaitedFor_ && level->claimable();
    }
    // One reader at a time: one that takes a folder wakes the next while more are left.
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

void ReadAhead::left() {
    std::lock_guard lock(mutex_);
    levels_.pop_back();
}

ReadAhead::Position ReadAhead::Level::position() const {
    Position at(depth);
    for (const Level* level = this; level->parent; level = level->parent.get())
        at[level->depth - 1] = level->index;
    return at;
}

ReadAhead::Position ReadAhead::walkPosition() const {
    if (levels_.empty()) return {};
    const Level& deepest = *levels_.back();
    Position at = deepest.position();
    if (const std::size_t next = deepest.next; next > 0) at.push_back(next - 1);
    return at;
}

// The next subfolder of the reader's deepest branch that the walk has not reached; branches that have none left
// are done with.
bool ReadAhead::takeOwn(std::size_t reader, const Position& walk, Take& take) {
    auto& own = branches_[reader];
    while (!own.empty()) {
        Branch& deepest = *own.back();
        if (deepest.leftAfter(walk)) {
            take = {own.back(), nullptr, --deepest.untaken};
            return true;
        }
        own.pop_back();
    }
    return false;
}

// The last subfolder left of the uppermost level or branch that has one the walk has not reached: the most to read,
// as far from the walk as there is.
bool ReadAhead::takeUppermost(std::size_t reader, const Position& walk, Take& take) {
    const auto level = std::find_if(levels_.begin(), levels_.end(),
                                    [](const std::shared_ptr<Level>& each) { return each->claimable(); });
    std::shared_ptr<Branch> branch;
    for (std::size_t other = 0; other < branches_.size(); ++other) {
        if (other == reader) continue;
        for (const std::shared_ptr<Branch>& each : branches_[other]) {
            if (!each->leftAfter(walk)) continue;
            if (!branch || each->position.size() < branch->position.size()) branch = each;
            break;
        }
    }
    if (level != levels_.end() && (!branch || (*level)->depth <= branch->position.size())) {
        take = {nullptr, *level, --(*level)->unclaimed};
        return true;
    }
    if (!branch) return false;
    take = {branch, nullptr, --branch->untaken};
    return true;
}

bool ReadAhead::anythingLeft(const Position& walk) const {
    const auto hasUntaken = [&walk](const std::shared_ptr<Branch>& branch) { return branch->leftAfter(walk); };
    return std::any_of(levels_.begin(), levels_.end(),
                       [](const std::shared_ptr<Level>& level) { return level->claimable(); }) ||
           std::any_of(branches_.begin(), branches_.end(),
                       [&](const auto& own) { return std::any_of(own.begin(), own.end(), hasUntaken); });
}

bool ReadAhead::take(std::size_t reader, Take& take) {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (ending_) return false;
        if (diskWaitedFor_) {
            // The walk moves on meanwhile, without the lock: where it is is looked at once.
            const Position walk = walkPosition();
            if (takeOwn(reader, walk, take) || takeUppermost(reader, walk, take)) {
                if (idle_ > 0 && anythingLeft(walk)) work_.notify_one();
                return true;
            }
        }
        ++idle_;
        work_.wait(lock);
        --idle_;
    }
}

void ReadAhead::serve(std::size_t reader) {
    // Once the folders are in the system's cache, reading them again only takes time from the walk.
    platform::runInBackground();
    Take next;
    while (take(reader, next)) {
        // A reader reads only to warm the cache: a folder it cannot read, the walk reports as it finds it.
        try {
            read(reader, next);
        } catch (...) {
        }
        next = {};
    }
}

void ReadAhead::read(std::size_t reader, const Take& take) {
    auto branch = std::make_shared<Branch>();
    std::unique_ptr<Folder> through; // the walk's level, when the folder is one of its subfolders
    const Folder* parent = take.branch ? take.branch->folder.get() : root_.get();
    if (take.branch) {
        branch->position = take.branch->position;
    } else {
        std::vector<const Level*> way; // from the level up to below the root
        for (const Level* level = take.level.get(); level->parent; level = level->parent.get())
            way.push_back(level);
        for (auto level = way.rbegin(); level != way.rend(); ++level) {
            through = parent->openSubfolder((*level)->name);
            if (!through) return;
            parent = through.get();
        }
        branch->position = take.level->position();
    }
    branch->position.push_back(take.index);
    const std::string& name = take.branch ? take.branch->subfolders[take.index] : (*take.level->subfolders)[take.index];
    branch->folder = openToEnter(*parent, name, enter_);
    if (!branch->folder) return;
    for (platform::FolderEntry& entry : branch->folder->list(isFolder))
        branch->subfolders.push_back(std::move(entry.name));
    branch->untaken = branch->subfolders.size();
    if (branch->untaken == 0) return;
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        auto& own = branches_[reader];
        if (own.size() == kLevelsReadThrough) return;
        own.push_back(std::move(branch));
        wake = idle_ > 0 && own.back()->untaken > 1;
    }
    if (wake) work_.notify_one();
}

} // namespace finder
