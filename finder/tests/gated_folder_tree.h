#pragma once

#include "finder/system_folders.h"
#include "platform/errors/io_error.h"
#include "platform/files/folder_tree.h"
#include "platform/files/path_parts.h"
#include "test_support/listing_from_disk.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <string>
#include <thread>
#include <vector>

namespace finder::testing {

// The real folder tree, except that the listing of one folder waits until the test lets the walk go on: a scan
// that is surely still running, at a known place (none without a folder); each listing takes at least
// `eachListing`, as from a disk. The wait ends early where the listing is told to stop, as a read of a disk would.
// Counts the threads that have used it, and those of them still running. Where the test says so, one folder
// cannot be opened for lack of handles, however often it is tried.
class GatedFolderTree : public platform::FolderTree {
public:
    explicit GatedFolderTree(std::string gatedFolder, std::chrono::microseconds eachListing = {})
        : gated_(std::move(gatedFolder)), eachListing_(eachListing) {
        ::pthread_key_create(&running_, threadEnded);
    }
    ~GatedFolderTree() override { ::pthread_key_delete(running_); }
    GatedFolderTree(const GatedFolderTree&) = delete;
    GatedFolderTree& operator=(const GatedFolderTree&) = delete;

    std::unique_ptr<Folder> open(const std::string& path) const override {
        countThread();
        return wrap(real_->open(path), path);
    }
    void runOutOfHandlesAt(std::string folder) { shortOfHandles_ = std::move(folder); }

    std::optional<std::size_t> foldersLeftToOpen() const override { return real_->foldersLeftToOpen(); }

    bool reached() const {
        std::lock_guard lock(mutex_);
        return reached_;
    }
    int threadsSeen() const { return threadsSeen_; }
    int threadsRunning() const { return threadsRunning_; }
    void release() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        wake_.notify_all();
    }

private:
    class GatedFolder : public Folder {
    public:
        GatedFolder(const GatedFolderTree& tree, std::unique_ptr<Folder> real, std::string path)
            : tree_(tree), real_(std::move(real)), path_(std::move(path)) {}

        std::vector<platform::FolderEntry> list(const platform::EntryFilter& keep,
                                                const platform::ListingStop& stop) override {
            tree_.countThread();
            if (path_ == tree_.gated_) tree_.wait(stop);
            test_support::takeAsLongAs(tree_.eachListing_);
            return real_->list(keep, stop);
        }
        platform::DosFlags flags() override { return real_->flags(); }
        std::unique_ptr<Folder> openSubfolder(const std::string& name) const override {
            tree_.countThread();
            return tree_.wrap(real_->openSubfolder(name), path_ + platform::kSeparator + name);
        }
        void letGo() override { real_->letGo(); }
        bool takeBack(const Folder& subfolder) override {
            return real_->takeBack(*static_cast<const GatedFolder&>(subfolder).real_);
        }

    private:
        const GatedFolderTree& tree_;
        std::unique_ptr<Folder> real_;
        std::string path_;
    };

    std::unique_ptr<Folder> wrap(std::unique_ptr<Folder> folder, const std::string& path) const {
        if (path == shortOfHandles_) throw platform::ioError(platform::kTooManyOpenFiles);
        if (!folder) return nullptr;
        return std::make_unique<GatedFolder>(*this, std::move(folder), path);
    }
    // A thread counts from its first call on; its count goes when it ends. Through a POSIX thread key rather than a
    // thread_local object: the Windows build's runtime frees the storage of such objects before their destructors
    // run, which corrupts the heap.
    void countThread() const {
        if (::pthread_getspecific(running_)) return;
        ::pthread_setspecific(running_, &threadsRunning_);
        ++threadsRunning_;
        ++threadsSeen_;
    }
    static void threadEnded(void* count) { --*static_cast<std::atomic<int>*>(count); }
    void wait(const platform::ListingStop& stop) const {
        std::unique_lock lock(mutex_);
        reached_ = true;
        while (!wake_.wait_for(lock, std::chrono::milliseconds(5), [this] { return released_; }))
            if (stop && stop()) return;
    }

    const std::unique_ptr<platform::FolderTree> real_ = systemFolders();
    std::string gated_;
    std::chrono::microseconds eachListing_;
    std::string shortOfHandles_;
    mutable std::mutex mutex_;
    mutable std::condition_variable wake_;
    mutable bool reached_ = false;
    mutable std::atomic<int> threadsSeen_ = 0;
    mutable std::atomic<int> threadsRunning_ = 0;
    pthread_key_t running_;
    bool released_ = false;
};

} // namespace finder::testing
