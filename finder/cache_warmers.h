#pragma once

#include "platform/files/folder_tree.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace finder {

// Cache warmers list the folders the walk will reach later while the walk lists the ones it is at, so that the
// disk has several requests to serve and what they read is in the system's cache when the walk gets there. They
// begin once the walk has waited for the disk. A warmer claims a folder to list it, so that no other warmer lists
// it: they go through the tree from its end towards the walk, and claim nothing the walk has reached.
//
// What they touch: a folder of their own where the walk began, through which they open their way down, and the
// folders they open; of the walk's levels only what the walk shares with them (Level), under their lock. What
// they promise the walk: they hand it nothing, so what it reports and in which order is its own; each holds at
// most kHandlesEach folders open, and all of them one more; they end within one read of a listing once the walk
// stops or they are told to end.
class CacheWarmers {
public:
    using Names = std::shared_ptr<const std::vector<std::string>>;
    // The folders a warmer holds open at most: its folders one below the other, kLevelsReadThrough of them, and two
    // while it opens its way down from the walk's root.
    static constexpr std::size_t kLevelsReadThrough = 12;
    static constexpr std::size_t kHandlesEach = kLevelsReadThrough + 2;
    // One of the walk's levels, the root and its upper levels, as the warmers see it: how to get to its folder from
    // the root, its subfolders, how far the walk is in them and which of them warmers have claimed.
    class Level;

    // `stop` is the walk's; the warmers ask it between the reads of a listing and before they claim a folder.
    CacheWarmers(const platform::FolderTree& tree, const std::string& root, int warmers,
                 std::function<bool(const platform::DosFlags&)> enter, platform::ListingStop stop);
    // Ends them.
    ~CacheWarmers();
    CacheWarmers(const CacheWarmers&) = delete;
    CacheWarmers& operator=(const CacheWarmers&) = delete;

    // The walk lists a folder with these subfolders: the root when `parent` is nothing, else the subfolder `name` of
    // a level that warmers see. What the warmers see of the level it makes, or nothing when they do not look this
    // deep.
    std::shared_ptr<Level> entered(const std::shared_ptr<Level>& parent, std::string_view name, Names subfolders);
    // Whether warmers still wait for the walk's listing times; after that, timing them is of no use.
    bool waiting() const { return !threads_.empty() && !diskWaitedFor_; }
    // The walk listed a folder of so many entries in that time. Warmers wait until such listings show that the walk
    // waits for the disk: where the folders are in the system's cache, reading them again only takes time.
    void listed(std::chrono::steady_clock::duration took, std::size_t entries);
    // The walk takes the next subfolder of the level; those before it are done with.
    static void took(Level& level);
    // The walk leaves the deepest level that warmers see, done with all below it.
    void left();
    // Tells the warmers to end and waits for them, each at most to the end of one read of a listing; they close
    // what they hold open. Later calls of the others do nothing.
    void end();

private:
    // Where a folder comes in the walk's order: the index of each subfolder on the way from the root.
    using Position = std::vector<std::size_t>;
    struct Branch;
    struct Claimed;
    void serve(std::size_t warmer);
    bool claim(std::size_t warmer, Claimed& claimed);
    bool claimOwn(std::size_t warmer, const Position& walk, Claimed& claimed);
    bool claimUppermost(std::size_t warmer, const Position& walk, Claimed& claimed);
    bool anythingToClaim(const Position& walk) const;
    Position walkPosition() const;
    void read(std::size_t warmer, const Claimed& claimed);
    bool stopped() const;

    const std::function<bool(const platform::DosFlags&)> enter_;
    const platform::ListingStop walkStop_;
    std::unique_ptr<platform::FolderTree::Folder> root_; // the warmers' own, never let go
    std::mutex mutex_;
    std::condition_variable work_;
    // Under the lock.
    std::vector<std::shared_ptr<Level>> levels_;                 // the walk's upper levels, the root first
    std::vector<std::vector<std::shared_ptr<Branch>>> branches_; // each warmer's, the uppermost first
    std::size_t idle_ = 0;                                       // warmers waiting for a folder to claim
    // The walk's own.
    int slowInARow_ = 0;
    // Set under the lock; read without it by the walk, and by warmers between the reads of a listing.
    std::atomic<bool> diskWaitedFor_ = false;
    std::atomic<bool> ending_ = false;
    std::vector<std::thread> threads_;
};

} // namespace finder
