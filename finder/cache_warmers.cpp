#include "cache_warmers.h"

#include "open_to_enter.h"

#include "platform/errors/errors.h"
#include "platform/threads/thread_priority.h"

#include <algorithm>

namespace finder {
namespace {

using platform::EntryKind;
using Folder = platform::FolderTree::Folder;

// The walk's levels, from the top, that warmers know of: below them the walk is never far from where it entered
// the last one.
constexpr std::size_t kLevelsShared = 16;

bool isFolder(std::string_view /*name*/, EntryKind kind) {
    return kind == EntryKind::Folder;
}

} // namespace

class CacheWarmers::Level {
    friend class CacheWarmers;
    // The way to its folder from the root, set as the walk enters it.
    std::shared_ptr<const Level> parent; // nothing at the root
    std::string name;
    std::size_t index = 0; // among the parent's subfolders
    std::size_t depth = 0;
    Names subfolders;
    std::atomic<std::size_t> next = 0; // the walk's next subfolder, set by the walk without the lock
    // Subfolders from this one on are claimed by warmers; under the lock. None are left to claim where warmers had
    // claimed the folder itself before the walk got there.
    std::size_t unclaimed = 0;

    // The walk's next subfolder stays the walk's: a warmer there would only read what the walk waits for anyway.
    bool claimable() const { return unclaimed > next + 1; }
    Position position() const;
};

// A folder a warmer has listed, kept open while some of its subfolders are left to claim: its warmer claims them
// from the last one down, and a warmer with nothing of its own left claims the last one of the uppermost branch
// there is. A warmer that claims a subfolder of it holds it open until that subfolder is open.
struct CacheWarmers::Branch {
    std::unique_ptr<Folder> folder;
    std::vector<std::string> subfolders;
    Position position;
    std::size_t unclaimed = 0; // subfolders from this one on are claimed; under the lock

    // Whether the next subfolder to claim comes after where the walk is; those before it do not either.
    bool unclaimedAfter(const Position& walk) const;
};

// A folder a warmer has claimed: a subfolder of a warmer's branch or of one of the walk's levels.
struct CacheWarmers::Claimed {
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

bool CacheWarmers::Branch::unclaimedAfter(const Position& walk) const {
    return unclaimed > 0 && after(position, unclaimed - 1, walk);
}

CacheWarmers::CacheWarmers(const platform::FolderTree& tree, const std::string& root, int warmers,
                           std::function<bool(const platform::DosFlags&)> enter, platform::ListingStop stop)
    : enter_(std::move(enter)), walkStop_(std::move(stop)) {
    if (warmers == 0) return;
    try {
        root_ = tree.open(root);
    } catch (const platform::EInOutError&) {
        return; // short of handles: the walk needs them more
    }
    if (!root_) return;
    branches_.resize(static_cast<std::size_t>(warmers));
    // Started last, once every member the warmers use is there.
    for (std::size_t i = 0; i < branches_.size(); ++i)
        threads_.emplace_back([this, i] { serve(i); });
}

CacheWarmers::~CacheWarmers() {
    end();
}

void CacheWarmers::end() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    work_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
    threads_.clear();
    branches_.clear();
    root_.reset();
}

std::shared_ptr<CacheWarmers::Level> CacheWarmers::entered(const std::shared_ptr<Level>& parent, std::string_view name,
                                                           Names subfolders) {
    if (threads_.empty()) return nullptr;
    if (parent && parent->depth + 1 >= kLevelsShared) return nullptr;
    auto entered = std::make_shared<Level>();
    if (parent) {
        entered->parent = parent;
        entered->name = name;
        entered->index = parent->next - 1;
        entered->depth = parent->depth + 1;
    }
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        const bool warmersHadIt = parent && (entered->index >= parent->unclaimed || parent->unclaimed == 0);
        entered->unclaimed = warmersHadIt ? 0 : subfolders->size();
        entered->subfolders = std::move(subfolders);
        levels_.push_back(entered);
        wake = idle_ > 0 && diskWaitedFor_ && entered->claimable();
    }
    // One warmer at a time: one that claims a folder wakes the next while more are left.
    if (wake) work_.notify_one();
    return entered;
}

void CacheWarmers::listed(std::chrono::steady_clock::duration took, std::size_t entries) {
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

void CacheWarmers::took(Level& level) {
    ++level.next;
}

void CacheWarmers::left() {
    std::lock_guard lock(mutex_);
    levels_.pop_back();
}

CacheWarmers::Position CacheWarmers::Level::position() const {
    Position at(depth);
    for (const Level* level = this; level->parent; level = level->parent.get())
        at[level->depth - 1] = level->index;
    return at;
}

CacheWarmers::Position CacheWarmers::walkPosition() const {
    if (levels_.empty()) return {};
    const Level& deepest = *levels_.back();
    Position at = deepest.position();
    if (const std::size_t next = deepest.next; next > 0) at.push_back(next - 1);
    return at;
}

// The next subfolder of the warmer's deepest branch that the walk has not reached; branches that have none left
// are done with.
bool CacheWarmers::claimOwn(std::size_t warmer, const Position& walk, Claimed& claimed) {
    auto& own = branches_[warmer];
    while (!own.empty()) {
        Branch& deepest = *own.back();
        if (deepest.unclaimedAfter(walk)) {
            claimed = {own.back(), nullptr, --deepest.unclaimed};
            return true;
        }
        own.pop_back();
    }
    return false;
}

// The last subfolder left of the uppermost of the walk's levels or of the branches that has one the walk has not
// reached: the most to read, as far from the walk as there is.
bool CacheWarmers::claimUppermost(std::size_t warmer, const Position& walk, Claimed& claimed) {
    const auto level = std::find_if(levels_.begin(), levels_.end(),
                                    [](const std::shared_ptr<Level>& each) { return each->claimable(); });
    std::shared_ptr<Branch> branch;
    for (std::size_t other = 0; other < branches_.size(); ++other) {
        if (other == warmer) continue;
        for (const std::shared_ptr<Branch>& each : branches_[other]) {
            if (!each->unclaimedAfter(walk)) continue;
            if (!branch || each->position.size() < branch->position.size()) branch = each;
            break;
        }
    }
    if (level != levels_.end() && (!branch || (*level)->depth <= branch->position.size())) {
        claimed = {nullptr, *level, --(*level)->unclaimed};
        return true;
    }
    if (!branch) return false;
    claimed = {branch, nullptr, --branch->unclaimed};
    return true;
}

bool CacheWarmers::anythingToClaim(const Position& walk) const {
    const auto hasUnclaimed = [&walk](const std::shared_ptr<Branch>& branch) { return branch->unclaimedAfter(walk); };
    return std::any_of(levels_.begin(), levels_.end(),
                       [](const std::shared_ptr<Level>& level) { return level->claimable(); }) ||
           std::any_of(branches_.begin(), branches_.end(),
                       [&](const auto& own) { return std::any_of(own.begin(), own.end(), hasUnclaimed); });
}

bool CacheWarmers::claim(std::size_t warmer, Claimed& claimed) {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (stopped()) return false;
        if (diskWaitedFor_) {
            // The walk moves on meanwhile, without the lock: where it is is looked at once.
            const Position walk = walkPosition();
            if (claimOwn(warmer, walk, claimed) || claimUppermost(warmer, walk, claimed)) {
                if (idle_ > 0 && anythingToClaim(walk)) work_.notify_one();
                return true;
            }
        }
        ++idle_;
        work_.wait(lock);
        --idle_;
    }
}

void CacheWarmers::serve(std::size_t warmer) {
    // Once the folders are in the system's cache, reading them again only takes time from the walk.
    platform::lowerThisThreadsPriority();
    Claimed next;
    while (claim(warmer, next)) {
        // A warmer reads only to warm the cache: a folder it cannot read, the walk reports as it finds it.
        try {
            read(warmer, next);
        } catch (...) {
        }
        next = {};
    }
}

void CacheWarmers::read(std::size_t warmer, const Claimed& claimed) {
    auto branch = std::make_shared<Branch>();
    std::unique_ptr<Folder> through; // the level's folder, when the folder is one of its subfolders
    const Folder* parent = claimed.branch ? claimed.branch->folder.get() : root_.get();
    if (claimed.branch) {
        branch->position = claimed.branch->position;
    } else {
        std::vector<const Level*> way; // from the level up to below the root
        for (const Level* level = claimed.level.get(); level->parent; level = level->parent.get())
            way.push_back(level);
        for (auto level = way.rbegin(); level != way.rend(); ++level) {
            through = parent->openSubfolder((*level)->name);
            if (!through) return;
            parent = through.get();
        }
        branch->position = claimed.level->position();
    }
    branch->position.push_back(claimed.index);
    const std::string& name =
        claimed.branch ? claimed.branch->subfolders[claimed.index] : (*claimed.level->subfolders)[claimed.index];
    branch->folder = openToEnter(*parent, name, enter_);
    if (!branch->folder) return;
    for (platform::FolderEntry& entry : branch->folder->list(isFolder, [this] { return stopped(); }))
        branch->subfolders.push_back(std::move(entry.name));
    branch->unclaimed = branch->subfolders.size();
    if (branch->unclaimed == 0) return;
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        auto& own = branches_[warmer];
        if (own.size() == kLevelsReadThrough || stopped()) return;
        own.push_back(std::move(branch));
        wake = idle_ > 0 && own.back()->unclaimed > 1;
    }
    if (wake) work_.notify_one();
}

bool CacheWarmers::stopped() const {
    return ending_.load(std::memory_order_relaxed) || walkStop_();
}

} // namespace finder
