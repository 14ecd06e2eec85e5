#include "cache_warmers.h"

#include "open_to_enter.h"

#include "platform/errors/errors.h"
#include "platform/threads/thread_priority.h"

#include <algorithm>

namespace finder {
namespace {

using platform::EntryKind;
using Folder = platform::FolderTree::Folder;

// The walk's folders, from the top, that warmers know of: below them the walk is never far from where it entered
// the last one.
constexpr std::size_t kLevelsShared = 16;

bool isFolder(std::string_view /*name*/, EntryKind kind) {
    return kind == EntryKind::Folder;
}

} // namespace

class CacheWarmers::WalkFolder {
    friend class CacheWarmers;
    // The way to it from the root, set as the walk enters it.
    std::shared_ptr<const WalkFolder> parent; // nothing at the root
    std::string name;
    std::size_t index = 0; // among the parent's subfolders
    std::size_t depth = 0;
    Names subfolders;
    std::atomic<std::size_t> next = 0; // the walk's next subfolder, set by the walk without the lock
    // Subfolders from this one on are taken by warmers; under the lock. None are left to take where warmers had
    // taken the folder itself before the walk got there.
    std::size_t unclaimed = 0;

    // The walk's next subfolder stays the walk's: a warmer there would only read what the walk waits for anyway.
    bool claimable() const { return unclaimed > next + 1; }
    Position position() const;
};

// A folder a warmer has listed, kept open while some of its subfolders are left to take: its warmer takes them from
// the last one down, and a warmer with nothing of its own left takes the last one of the uppermost branch there is.
// A warmer that takes a subfolder of it holds it open until that subfolder is open.
struct CacheWarmers::Branch {
    std::unique_ptr<Folder> folder;
    std::vector<std::string> subfolders;
    Position position;
    std::size_t untaken = 0; // subfolders before this one are left; under the lock

    // Whether the next subfolder to take comes after where the walk is; those before it do not either.
    bool leftAfter(const Position& walk) const;
};

// A folder for a warmer: a subfolder of a warmer's branch or of one of the walk's folders.
struct CacheWarmers::Take {
    std::shared_ptr<const Branch> branch;
    std::shared_ptr<const WalkFolder> walkFolder;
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

bool CacheWarmers::Branch::leftAfter(const Position& walk) const {
    return untaken > 0 && after(position, untaken - 1, walk);
}

CacheWarmers::CacheWarmers(const platform::FolderTree& tree, const std::string& root, int warmers,
                           std::function<bool(const platform::DosFlags&)> enter)
    : enter_(std::move(enter)) {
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

std::shared_ptr<CacheWarmers::WalkFolder> CacheWarmers::entered(const std::shared_ptr<WalkFolder>& parent,
                                                                std::string_view name, Names subfolders) {
    if (threads_.empty()) return nullptr;
    if (parent && parent->depth + 1 >= kLevelsShared) return nullptr;
    auto entered = std::make_shared<WalkFolder>();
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
        walkFolders_.push_back(entered);
        wake = idle_ > 0 && diskWaitedFor_ && entered->claimable();
    }
    // One warmer at a time: one that takes a folder wakes the next while more are left.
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

void CacheWarmers::advanced(WalkFolder& folder) {
    ++folder.next;
}

void CacheWarmers::left() {
    std::lock_guard lock(mutex_);
    walkFolders_.pop_back();
}

CacheWarmers::Position CacheWarmers::WalkFolder::position() const {
    Position at(depth);
    for (const WalkFolder* folder = this; folder->parent; folder = folder->parent.get())
        at[folder->depth - 1] = folder->index;
    return at;
}

CacheWarmers::Position CacheWarmers::walkPosition() const {
    if (walkFolders_.empty()) return {};
    const WalkFolder& deepest = *walkFolders_.back();
    Position at = deepest.position();
    if (const std::size_t next = deepest.next; next > 0) at.push_back(next - 1);
    return at;
}

// The next subfolder of the warmer's deepest branch that the walk has not reached; branches that have none left
// are done with.
bool CacheWarmers::takeOwn(std::size_t warmer, const Position& walk, Take& take) {
    auto& own = branches_[warmer];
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

// The last subfolder left of the uppermost of the walk's folders or of the branches that has one the walk has not
// reached: the most to read, as far from the walk as there is.
bool CacheWarmers::takeUppermost(std::size_t warmer, const Position& walk, Take& take) {
    const auto walkFolder = std::find_if(walkFolders_.begin(), walkFolders_.end(),
                                         [](const std::shared_ptr<WalkFolder>& each) { return each->claimable(); });
    std::shared_ptr<Branch> branch;
    for (std::size_t other = 0; other < branches_.size(); ++other) {
        if (other == warmer) continue;
        for (const std::shared_ptr<Branch>& each : branches_[other]) {
            if (!each->leftAfter(walk)) continue;
            if (!branch || each->position.size() < branch->position.size()) branch = each;
            break;
        }
    }
    if (walkFolder != walkFolders_.end() && (!branch || (*walkFolder)->depth <= branch->position.size())) {
        take = {nullptr, *walkFolder, --(*walkFolder)->unclaimed};
        return true;
    }
    if (!branch) return false;
    take = {branch, nullptr, --branch->untaken};
    return true;
}

bool CacheWarmers::anythingLeft(const Position& walk) const {
    const auto hasUntaken = [&walk](const std::shared_ptr<Branch>& branch) { return branch->leftAfter(walk); };
    return std::any_of(walkFolders_.begin(), walkFolders_.end(),
                       [](const std::shared_ptr<WalkFolder>& folder) { return folder->claimable(); }) ||
           std::any_of(branches_.begin(), branches_.end(),
                       [&](const auto& own) { return std::any_of(own.begin(), own.end(), hasUntaken); });
}

bool CacheWarmers::take(std::size_t warmer, Take& take) {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (ending_) return false;
        if (diskWaitedFor_) {
            // The walk moves on meanwhile, without the lock: where it is is looked at once.
            const Position walk = walkPosition();
            if (takeOwn(warmer, walk, take) || takeUppermost(warmer, walk, take)) {
                if (idle_ > 0 && anythingLeft(walk)) work_.notify_one();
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
    Take next;
    while (take(warmer, next)) {
        // A warmer reads only to warm the cache: a folder it cannot read, the walk reports as it finds it.
        try {
            read(warmer, next);
        } catch (...) {
        }
        next = {};
    }
}

void CacheWarmers::read(std::size_t warmer, const Take& take) {
    auto branch = std::make_shared<Branch>();
    std::unique_ptr<Folder> through; // the walk's folder, when the folder is one of its subfolders
    const Folder* parent = take.branch ? take.branch->folder.get() : root_.get();
    if (take.branch) {
        branch->position = take.branch->position;
    } else {
        std::vector<const WalkFolder*> way; // from the walk's folder up to below the root
        for (const WalkFolder* folder = take.walkFolder.get(); folder->parent; folder = folder->parent.get())
            way.push_back(folder);
        for (auto folder = way.rbegin(); folder != way.rend(); ++folder) {
            through = parent->openSubfolder((*folder)->name);
            if (!through) return;
            parent = through.get();
        }
        branch->position = take.walkFolder->position();
    }
    branch->position.push_back(take.index);
    const std::string& name =
        take.branch ? take.branch->subfolders[take.index] : (*take.walkFolder->subfolders)[take.index];
    branch->folder = openToEnter(*parent, name, enter_);
    if (!branch->folder) return;
    for (platform::FolderEntry& entry : branch->folder->list(isFolder, [this] { return ending_.load(); }))
        branch->subfolders.push_back(std::move(entry.name));
    branch->untaken = branch->subfolders.size();
    if (branch->untaken == 0) return;
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        auto& own = branches_[warmer];
        if (own.size() == kLevelsReadThrough || ending_) return;
        own.push_back(std::move(branch));
        wake = idle_ > 0 && own.back()->untaken > 1;
    }
    if (wake) work_.notify_one();
}

} // namespace finder
