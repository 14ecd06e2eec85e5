#include "hand_off_thread.h"

#include "open_to_enter.h"

#include "platform/errors/io_error.h"

#include <algorithm>

namespace finder {
namespace {

using Folder = platform::FolderTree::Folder;

// How far ahead of the walk's next subfolder the thread lists: the walk lists its next one itself while the thread
// lists those after it, so that neither waits for the other.
constexpr std::size_t kAhead = 2;
// The entries of the listings the walk has not taken yet past which the thread begins no new listing: it holds
// fewer entries than that and one listing more.
constexpr std::size_t kHeldEntries = 64 * 1024;

} // namespace

// A subfolder the thread has claimed, with what it has made of it, in the steps the walk waits for.
struct HandOffThread::Claimed {
    enum class Step { Opening, Opened, Listed };
    Step step = Step::Opening;
    bool shortOfHandles = false; // it could not be opened for lack of handles: the walk opens it itself
    Listed listing;              // no folder where it is not entered
    std::exception_ptr failure;  // of the opening or the listing
};

class HandOffThread::Level {
    friend class HandOffThread;

    Level(const Folder& parent, Names names) : folder(parent), subfolders(std::move(names)) {}

    const Folder& folder;
    const Names subfolders;
    // Under the lock.
    std::size_t walkNext = 0; // the subfolder the walk takes next
    std::map<std::size_t, Claimed> claimed;
};

HandOffThread::HandOffThread(platform::EntryFilter keep, std::function<bool(const platform::DosFlags&)> enter,
                             platform::ListingStop stop, std::size_t handles)
    : keep_(std::move(keep)), enter_(std::move(enter)), walkStop_(std::move(stop)),
      handles_(std::min(handles, kHeldListings)) {
    // Started last, once every member the thread uses is there.
    thread_ = std::thread([this] { serve(); });
}

HandOffThread::~HandOffThread() {
    {
        std::lock_guard lock(lock_);
        ending_ = true;
        changes_.changed();
    }
    work_.notify_one();
    thread_.join();
}

std::shared_ptr<HandOffThread::Level> HandOffThread::level(const Folder& folder, Names subfolders) {
    return std::shared_ptr<Level>(new Level(folder, std::move(subfolders)));
}

void HandOffThread::at(std::shared_ptr<Level> level) {
    std::lock_guard lock(lock_);
    current_ = std::move(level);
    walkChanged();
}

HandOffThread::Outcome HandOffThread::take(Level& level, std::size_t index) {
    Lock lock(lock_);
    level.walkNext = index + 1;
    walkChanged();
    // Being opened: waiting for it takes less than opening and listing it again.
    changes_.await(lock, listed_, [&] {
        const auto claimed = level.claimed.find(index);
        return claimed == level.claimed.end() || claimed->second.step != Claimed::Step::Opening;
    });
    const auto claimed = level.claimed.find(index);
    if (claimed == level.claimed.end()) return Outcome::NotClaimed;
    if (claimed->second.listing.folder) return Outcome::Entered;
    const Claimed taken = handOver(level, index);
    if (taken.failure) std::rethrow_exception(taken.failure);
    return taken.shortOfHandles ? Outcome::NotClaimed : Outcome::NotEntered;
}

HandOffThread::Listed HandOffThread::listing(Level& level, std::size_t index) {
    Lock lock(lock_);
    changes_.await(lock, listed_, [&] { return level.claimed.at(index).step == Claimed::Step::Listed; });
    Claimed taken = handOver(level, index);
    if (taken.failure) std::rethrow_exception(taken.failure);
    return std::move(taken.listing);
}

bool HandOffThread::noneOutstanding(const Level& level) const {
    std::lock_guard lock(lock_);
    return level.claimed.empty();
}

void HandOffThread::stopClaiming() {
    std::lock_guard lock(lock_);
    handles_ = 0;
}

HandOffThread::Claimed HandOffThread::handOver(Level& level, std::size_t index) {
    Claimed taken = std::move(level.claimed.extract(index).mapped());
    --held_;
    heldEntries_ -= taken.listing.entries.size();
    walkChanged();
    return taken;
}

void HandOffThread::walkChanged() {
    changes_.changed();
    std::shared_ptr<Level> level;
    std::size_t index = 0;
    if (nextToClaim(level, index)) work_.notify_one();
}

void HandOffThread::threadChanged() {
    changes_.changed();
    listed_.notify_one();
}

// The first subfolder after the walk's next one, not far from it, that is not claimed yet.
bool HandOffThread::nextToClaim(std::shared_ptr<Level>& level, std::size_t& index) const {
    if (!current_ || held_ >= handles_ || heldEntries_ >= kHeldEntries) return false;
    const std::size_t end = std::min(current_->walkNext + 1 + kAhead, current_->subfolders->size());
    for (std::size_t at = current_->walkNext + 1; at < end; ++at) {
        if (current_->claimed.contains(at)) continue;
        level = current_;
        index = at;
        return true;
    }
    return false;
}

bool HandOffThread::stopped() const {
    return ending_.load(std::memory_order_relaxed) || walkStop_();
}

void HandOffThread::serve() {
    Lock lock(lock_);
    for (;;) {
        std::shared_ptr<Level> level;
        std::size_t index = 0;
        changes_.await(lock, work_, [&] { return ending_ || nextToClaim(level, index); });
        if (ending_) return;
        // What the thread makes of the subfolder is its own to fill in, under the lock, until the walk takes it.
        Claimed& claimed = level->claimed[index];
        ++held_;
        lock.unlock();
        // The walk waits for what the thread makes of its next folder; it gets each step as it is done.
        std::unique_ptr<Folder> folder;
        bool shortOfHandles = false;
        std::exception_ptr failure;
        try {
            folder = openToEnter(level->folder, (*level->subfolders)[index], enter_);
        } catch (const platform::EInOutError& e) {
            shortOfHandles = e.code() == platform::kTooManyOpenFiles;
            if (!shortOfHandles) failure = std::current_exception();
        } catch (...) {
            failure = std::current_exception();
        }
        Folder* const opened = folder.get();
        lock.lock();
        claimed.listing.folder = std::move(folder);
        claimed.shortOfHandles = shortOfHandles;
        claimed.failure = failure;
        claimed.step = opened ? Claimed::Step::Opened : Claimed::Step::Listed;
        threadChanged();
        if (!opened) continue;
        lock.unlock();
        std::vector<platform::FolderEntry> entries;
        try {
            entries = opened->list(keep_, [this] { return stopped(); });
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        heldEntries_ += entries.size();
        claimed.listing.entries = std::move(entries);
        claimed.failure = failure;
        claimed.step = Claimed::Step::Listed;
        threadChanged();
    }
}

} // namespace finder
