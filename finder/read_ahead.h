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

// Reader threads that list the folders the walk will reach later while the walk lists the ones it is at, so that
// the disk has several requests to serve and what they read is in the system's cache when the walk gets there.
// They begin once the walk has waited for the disk. Readers go through the tree from its end towards the walk,
// each folder listed by one of them, and stop where they meet the walk. They never hand the walk anything: what it
// reports and in which order is its own.
class ReadAhead {
public:
    using Names = std::shared_ptr<const std::vector<std::string>>;
    // One of the walk's levels as readers see it: how to get to its folder, its subfolders, and how far the walk is.
    class Level;

    ReadAhead(const platform::FolderTree& tree, const std::string& root, int readers,
              std::function<bool(const platform::DosFlags&)> enter);
    // Tells the readers to end and waits for them, each at most to the end of one folder.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // The walk lists a folder with these subfolders: the root when `parent` is nothing, else the subfolder `name` of
    // a level that readers see. What the readers see of it, or nothing when they do not look this deep.
    std::shared_ptr<Level> entered(const std::shared_ptr<Level>& parent, std::string_view name, Names subfolders);
    // Whether readers still wait for the walk's listing times; after that, timing them is of no use.
    bool waiting() const { return !threads_.empty() && !diskWaitedFor_; }
    // The walk listed a folder of so many entries in that time. Readers wait until such listings show that the walk
    // waits for the disk: where the folders are in the system's cache, reading them again only takes time.
    void listed(std::chrono::steady_clock::duration took, std::size_t entries);
    // The walk takes the next subfolder of the level; those before it are done with.
    static void advanced(Level& level);
    // The walk is done with the deepest level that readers see, and all below it.
    void left();

private:
    // Where a folder comes in the walk's order: the index of each subfolder on the way from the root.
    using Position = std::vector<std::size_t>;
    struct Branch;
    struct Take;
    void serve(std::size_t reader);
    bool take(std::size_t reader, Take& take);
    bool takeOwn(std::size_t reader, const Position& walk, Take& take);
    bool takeUppermost(std::size_t reader, const Position& walk, Take& take);
    bool anythingLeft(const Position& walk) const;
    Position walkPosition() const;
    void read(std::size_t reader, const Take& take);

    const std::function<bool(const platform::DosFlags&)> enter_;
    std::unique_ptr<platform::FolderTree::Folder> root_; // the readers' own, never let go
    std::mutex mutex_;
    std::condition_variable work_;
    std::vector<std::shared_ptr<Level>> levels_;                 // the walk's upper levels, the root first
    std::vector<std::vector<std::shared_ptr<Branch>>> branches_; // each reader's, the uppermost first
    std::size_t idle_ = 0;                                       // readers waiting for a folder to take
    int slowInARow_ = 0;                                         // the walk's own
    std::atomic<bool> diskWaitedFor_ = false;
    std::atomic<bool> ending_ = false;
    std::vector<std::thread> threads_;
};

} // namespace finder
