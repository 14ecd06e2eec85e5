#pragma once

#include "platform/files/folder_tree.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace finder {

// Reader threads that open, list and (where nothing below is wanted) close the folders a walk will reach next, so
// that the disk has several requests to serve while the walk handles one folder. The walk asks for each reading
// when it gets there; one that no reader has begun it does itself, so it never waits behind folders it needs later.
// A folder listed ahead has the readings of its first subfolders queued at once, before anything queued earlier:
// they come next in the walk's order, however deep the tree.
class ReadAhead {
public:
    using Folder = platform::FolderTree::Folder;

    // One subfolder, read in two steps: opened with its flags, then listed when it is to be entered.
    class Reading {
        friend class ReadAhead;
        enum class Stage { Queued, Begun, Opened, Listed };

        std::shared_ptr<const Folder> parent_; // until opened
        std::string name_;
        bool ahead_ = false; // queued, rather than read by the walk when it got there
        // Claimed by whoever begins it (a reader, or the walk when no reader has), then moved on by that one alone.
        std::atomic<Stage> stage_ = Stage::Queued;
        bool byWalk_ = false;
        std::shared_ptr<Folder> folder_;
        platform::DosFlags flags_;
        bool opened_ = false;
        std::vector<platform::FolderEntry> entries_;
        std::deque<std::shared_ptr<Reading>> subfolders_; // readings of the first subfolders listed, in order
        // What a step threw on a reader's thread, thrown again on the walk's.
        std::exception_ptr openFailure_;
        std::exception_ptr listFailure_;
    };

    struct Limits {
        std::size_t ahead;      // readings queued and not yet taken by the walk, each perhaps holding a folder
        std::size_t perFolder;  // readings queued of one folder's subfolders
        std::size_t unfinished; // readings the walk queues while that many are not yet listed
    };

    // `keep` chooses what listings keep; `enter` says from a folder's flags whether it is listed at all. A folder
    // whose listing keeps no subfolder is closed at once.
    ReadAhead(int readers, Limits limits, platform::EntryFilter keep,
              std::function<bool(const platform::DosFlags&)> enter);
    // Drops the readings no reader has begun and waits for the readers, each at most to the end of one folder.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Whether the walk may queue another reading now.
    bool mayQueue() const { return ahead_ < limits_.ahead && unfinished_ < limits_.unfinished; }
    // A reading of a subfolder of `parent`, handed to the readers; `parent` stays open until it is opened.
    std::shared_ptr<Reading> queue(std::shared_ptr<const Folder> parent, std::string name);
    // A reading that the walk does itself when it gets there.
    static std::shared_ptr<Reading> here(std::shared_ptr<const Folder> parent, std::string name);
    // Waits for the subfolder to be opened (or opens it here): false when it cannot be, or is not to be entered.
    bool opened(Reading& reading);
    // After opened() said true: waits for the listing (or lists it here). The folder is nothing when no
    // subfolder was kept; the readings are those of its first subfolders, already queued.
    std::vector<platform::FolderEntry> entries(Reading& reading);
    std::shared_ptr<Folder> folder(Reading& reading) { return std::move(reading.folder_); }
    std::deque<std::shared_ptr<Reading>> subfolders(Reading& reading) { return std::move(reading.subfolders_); }

private:
    void serve();
    void open(Reading& reading);
    void list(Reading& reading);
    // Takes a reading that no reader has begun, or waits until the reader has brought it to `stage`.
    void takeOrAwait(Reading& reading, Reading::Stage stage);
    // A reader's step done: wakes the walk only when it waits.
    void settle(Reading& reading, Reading::Stage stage);

    const Limits limits_;
    const platform::EntryFilter keep_;
    const std::function<bool(const platform::DosFlags&)> enter_;
    std::mutex mutex_;
    std::condition_variable work_;    // readers wait for readings
    std::condition_variable settled_; // the walk waits for a reading's next stage
    std::atomic<bool> walkWaits_ = false;
    std::atomic<std::size_t> ahead_ = 0;
    std::atomic<std::size_t> unfinished_ = 0;
    std::deque<std::shared_ptr<Reading>> queued_; // claimed ones too, which the readers pass over
    std::atomic<std::size_t> queuedCount_ = 0;    // its size, for a look without the lock
    std::atomic<bool> ending_ = false;
    std::vector<std::thread> threads_;
};

} // namespace finder
