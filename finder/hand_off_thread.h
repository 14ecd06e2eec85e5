#pragma once

#include "change_count.h"
#include "platform/files/folder_tree.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace finder {

// The hand-off thread lists the subfolders a step ahead of the walk and hands it the listings. Where the folders
// are in the system's cache, the walk's time goes to the system's work for each folder, and two threads do that
// work for about twice as many folders.
//
// It claims a subfolder to list it, so that the walk does not list it too; the walk takes what the thread made of
// each subfolder as it gets there.
//
// What it touches: the folder of the walk's level it is given (Level), only to open subfolders in it, which the
// walk allows beside its own use; the subfolders it opens, until the walk takes them. What it promises the walk:
// it claims only subfolders after the walk's next one in the level the walk is at; it opens each claimed subfolder
// by the walk's rule and lists it once, and the walk gets the folder and its listing, or the failure it would have
// met itself; a subfolder it cannot open for lack of handles is left to the walk. It holds at most `handles`
// folders open, kHeldListings at most, and begins no listing while those it holds have 65,536 entries or more. It
// ends within one read of a listing once the walk stops or leaves. What the walk promises it: a level's folder
// stays open while the level lives, and the walk leaves a level only once it has taken every subfolder the thread
// claimed there.
class HandOffThread {
public:
    using Names = std::shared_ptr<const std::vector<std::string>>;
    // Listings the walk has not taken yet, across its levels, at most, each with its folder open: past that the
    // thread waits until the walk takes some.
    static constexpr std::size_t kHeldListings = 16;
    // What the thread made of a subfolder the walk takes: nothing, so the walk opens and lists it itself; a folder
    // not to enter (it cannot be opened, or is hidden or system); or one to enter, listed or being listed.
    enum class Outcome { NotClaimed, NotEntered, Entered };
    struct Listed {
        std::unique_ptr<platform::FolderTree::Folder> folder;
        std::vector<platform::FolderEntry> entries;
    };
    // One of the walk's levels as the thread sees it: its folder and subfolders, which subfolder the walk takes
    // next, and those the thread has claimed.
    class Level;

    // `stop` is the walk's; the thread asks it between the reads of a listing.
    HandOffThread(platform::EntryFilter keep, std::function<bool(const platform::DosFlags&)> enter,
                  platform::ListingStop stop, std::size_t handles);
    // Waits for the thread, at most to the end of one read of a listing.
    ~HandOffThread();
    HandOffThread(const HandOffThread&) = delete;
    HandOffThread& operator=(const HandOffThread&) = delete;

    // A level to list in. The walk keeps `folder` open, and never lets go of it, while the level lives.
    static std::shared_ptr<Level> level(const platform::FolderTree::Folder& folder, Names subfolders);
    // The walk is at this level now; nothing where the thread is to list nothing.
    void at(std::shared_ptr<Level> level);
    // The walk takes subfolder `index` of the level it is at, the one after the last it took. Waits, when the thread
    // is at it, until the thread has opened it, so that the walk reports entering it as it would on its own.
    Outcome take(Level& level, std::size_t index);
    // The listing of a subfolder the walk took as Entered, once made; a failure to make it is thrown here.
    Listed listing(Level& level, std::size_t index);
    // Whether no subfolder the thread claimed in the level is left for the walk to take, as when the walk leaves it.
    bool noneOutstanding(const Level& level) const;
    // The process is short of handles: the thread claims no more, and what it holds goes to the walk as it takes it.
    void stopClaiming();

private:
    struct Claimed;
    using Lock = std::unique_lock<SpinLock>;
    void serve();
    // Under the lock: the subfolder the thread claims next, if there is one.
    bool nextToClaim(std::shared_ptr<Level>& level, std::size_t& index) const;
    // Under the lock: the walk takes what the thread made of the subfolder, which then no longer counts as held.
    Claimed handOver(Level& level, std::size_t index);
    // Under the lock, after a change of the walk's: wakes the thread where it has a subfolder to claim now.
    void walkChanged();
    // Under the lock, after a step of the thread's: wakes the walk where it waits.
    void threadChanged();
    bool stopped() const;

    const platform::EntryFilter keep_;
    const std::function<bool(const platform::DosFlags&)> enter_;
    const platform::ListingStop walkStop_;
    // The walk and the thread each hold the lock once or twice a folder, for a few instructions.
    mutable SpinLock lock_;
    ChangeCount changes_;
    std::condition_variable_any work_;   // for the thread
    std::condition_variable_any listed_; // for the walk
    // Under the lock.
    std::shared_ptr<Level> current_;
    std::size_t handles_;         // folders the thread may hold open, those the walk has not taken
    std::size_t held_ = 0;        // subfolders claimed and not taken yet, each at most one open folder
    std::size_t heldEntries_ = 0; // in their listings
    // Set under the lock, and read without it between the reads of a listing.
    std::atomic<bool> ending_ = false;
    std::thread thread_;
};

} // namespace finder
