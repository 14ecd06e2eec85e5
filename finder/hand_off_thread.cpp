#include "hand_off_thread.h"

#include "open_to_enter.h"

#include <algorithm>
#include <chrono>
#include <exception>

namespace finder {
namespace {

using Folder = platform::FolderTree::Folder;

// How far ahead of the walk's next subfolder the thread lists: the walk lists its next one itself while the thread
// lists those after it, so that neither waits for the other.
constexpr std::size_t kAhead = 2;
// Listings the walk has not taken yet, across its levels, and their entries: a bound on what they hold, whatever
// the tree. Past it the thread waits until the walk takes some.
constexpr std::size_t kHeldAtMost = 16;
constexpr std::size_t kHeldEntriesAtMost = 64 * 1024;
// How long a thread that waits keeps trying before it goes to sleep: longer than the walk takes for a cached
// folder, so that neither sleeps while the other goes through such folders.
constexpr auto kTryingFor = std::chrono::microseconds(100);

} // namespace

// A subfolder claimed by the thread.
struct HandOffThread::Claim {
    bool opened = false; // so that whether it is to be entered is known
    bool listed = false; // or failed
    Listed listing;      // no folder where it is not entered
    std::exception_ptr failure;
};

class HandOffThread::Claims {
    friend class HandOffThread;

    Claims(const Folder& parent, Names names) : folder(parent), subfolders(std::move(names)) {}

    const Folder& folder;
    const Names subfolders;
    std::size_t walkNext = 0; // the subfolder the walk takes next
    // Subfolders claimed by the thread.
    std::map<std::size_t, Claim> claimed;
};

HandOffThread::HandOffThread(platform::EntryFilter keep, std::function<bool(const platform::DosFlags&)> enter)
    : keep_(std::move(keep)), enter_(std::move(enter)) {
    // Started last, once every member the thread uses is there.
    thread_ = std::thread([this] { serve(); });
}

HandOffThread::~HandOffThread() {
    {
        std::lock_guard lock(lock_);
        ending_ = true;
        ++changes_;
    }
    work_.notify_one();
    thread_.join();
}

template <class Ready>
void HandOffThread::await(Lock& lock, std::condition_variable_any& wake, bool& asleep, Ready ready) {
    constexpr int kTurnsPerLook = 64; // at the clock, which takes longer to read than the count
    std::chrono::steady_clock::time_point until;
    for (int turns = 0; !ready();) {
        // Watching the count of changes rather than taking the lock keeps the other thread's way to it free.
        const unsigned seen = changes_.load(std::memory_order_relaxed);
        lock.unlock();
        bool changed = false;
        while (!(changed = changes_.load(std::memory_order_relaxed) != seen)) {
            platform::relax();
            if (++turns % kTurnsPerLook != 0) continue;
            const auto now = std::chrono::steady_clock::now();
            if (until == std::chrono::steady_clock::time_point{})
                until = now + kTryingFor;
            else if (now >= until)
                break;
        }
        lock.lock();
        if (!changed) {
            asleep = true;
            wake.wait(lock, ready);
            asleep = false;
            return;
        }
    }
}

std::shared_ptr<HandOffThread::Claims> HandOffThread::claims(const Folder& folder, Names subfolders) {
    return std::shared_ptr<Claims>(new Claims(folder, std::move(subfolders)));
}

void HandOffThread::at(std::shared_ptr<Claims> level) {
    std::lock_guard lock(lock_);
    current_ = std::move(level);
    changed();
}

HandOffThread::Outcome HandOffThread::take(Claims& level, std::size_t index) {
    Lock lock(lock_);
    level.walkNext = index + 1;
    ++changes_;
    // Being opened: waiting for it takes less than opening and listing it again.
    await(lock, listed_, walkAsleep_, [&] {
        const auto claim = level.claimed.find(index);
        return claim == level.claimed.end() || claim->second.opened;
    });
    const auto claim = level.claimed.find(index);
    Outcome outcome = Outcome::NotClaimed;
    if (claim != level.claimed.end()) {
        outcome = claim->second.listing.folder ? Outcome::Entered : Outcome::NotEntered;
        if (outcome == Outcome::NotEntered) {
            const Claim released = release(level, index);
            if (released.failure) std::rethrow_exception(released.failure);
        }
    }
    changed();
    return outcome;
}

HandOffThread::Listed HandOffThread::listing(Claims& level, std::size_t index) {
    Lock lock(lock_);
    await(lock, listed_, walkAsleep_, [&] { return level.claimed.at(index).listed; });
    Claim released = release(level, index);
    changed();
    if (released.failure) std::rethrow_exception(released.failure);
    return std::move(released.listing);
}

HandOffThread::Claim HandOffThread::release(Claims& level, std::size_t index) {
    Claim claim = std::move(level.claimed.extract(index).mapped());
    --held_;
    heldEntries_ -= claim.listing.entries.size();
    return claim;
}

// The first subfolder after the walk's next one, not far from it, that is not claimed yet.
bool HandOffThread::claim(std::shared_ptr<Claims>& level, std::size_t& index) const {
    if (!current_ || held_ >= kHeldAtMost || heldEntries_ >= kHeldEntriesAtMost) return false;
    const std::size_t end = std::min(current_->walkNext + 1 + kAhead, current_->subfolders->size());
    for (std::size_t at = current_->walkNext + 1; at < end; ++at) {
        if (current_->claimed.contains(at)) continue;
        level = current_;
        index = at;
        return true;
    }
    return false;
}

void HandOffThread::changed() {
    ++changes_;
    std::shared_ptr<Claims> level;
    std::size_t index = 0;
    if (threadAsleep_ && claim(level, index)) work_.notify_one();
}

void HandOffThread::serve() {
    Lock lock(lock_);
    for (;;) {
        std::shared_ptr<Claims> level;
        std::size_t index = 0;
        await(lock, work_, threadAsleep_, [&] { return ending_ || claim(level, index); });
        if (ending_) return;
        Claim& claim = level->claimed[index];
        ++held_;
        lock.unlock();
        // The walk waits for what the thread makes of its next folder; it gets each step as it is done.
        std::unique_ptr<Folder> folder;
        std::exception_ptr failure;
        try {
            folder = openToEnter(level->folder, (*level->subfolders)[index], enter_);
        } catch (...) {
            failure = std::current_exception();
        }
        Folder* const opened = folder.get();
        lock.lock();
        claim.opened = true;
        claim.listed = !opened;
        claim.listing.folder = std::move(folder);
        claim.failure = failure;
        ++changes_;
        if (walkAsleep_) listed_.notify_one();
        if (!opened) continue;
        lock.unlock();
        std::vector<platform::FolderEntry> entries;
        try {
            entries = opened->list(keep_);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        heldEntries_ += entries.size();
        claim.listing.entries = std::move(entries);
        claim.failure = failure;
        claim.listed = true;
        ++changes_;
        if (walkAsleep_) listed_.notify_one();
    }
}

} // namespace finder
