#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform {
class FolderTree;
}

namespace finder {

// Go!'s search, on a thread of its own so that the window keeps painting: the places where launchers keep games,
// then the drive roots. Hits and the end of the search are handed to `post`, which runs them on the window's thread
// in the order they were posted; those still on their way when the Scan goes are dropped.
class Scan {
public:
    struct Reports {
        std::function<void(const std::string& hitPath)> hit;
        // Comes last; carries the error that ended the walk early, or nothing.
        std::function<void(std::exception_ptr failure)> finished;
    };
    struct Progress {
        std::string folder; // being searched now
        long long foldersSearched = 0;
    };
    using Post = std::function<void(std::function<void()> report)>;

    // `places` is asked on the scan's thread, as it reads the launchers' files.
    Scan(const platform::FolderTree& tree, std::function<std::vector<std::string>()> places,
         std::vector<std::string> roots, std::string fileName, Reports reports, Post post);
    // Stops the search and waits for its thread, which ends once the reads it has asked of the disk are done.
    ~Scan();
    Scan(const Scan&) = delete;
    Scan& operator=(const Scan&) = delete;

    // The search ends at the next folder it would enter, or within a read of a listing; what it finds from here on
    // is not reported, nor is its end. On the window's thread.
    void stop() {
        stopRequested_ = true;
        reporting_->wanted = false;
    }
    bool stopped() const { return stopRequested_; }
    Progress progress() const;

private:
    class Target;

    // Shared with the posted reports. The reports and whether they are still wanted are touched on the window's
    // thread alone; the hits found and not yet taken, under the lock.
    struct Reporting {
        Reports reports;
        bool wanted = true;
        std::mutex hitsMutex;
        std::vector<std::string> hits;
    };

    void run(const platform::FolderTree& tree, const std::function<std::vector<std::string>()>& places,
             const std::vector<std::string>& roots, const std::string& fileName);
    void entering(std::string_view folder);

    const std::shared_ptr<Reporting> reporting_;
    const Post post_;
    std::atomic<bool> stopRequested_ = false;
    std::atomic<long long> foldersSearched_ = 0;
    // A path longer than a usual one is copied only when progress() has asked for it since the last copy: a copy
    // per folder would cost time in the square of the depth on a very deep tree.
    mutable std::atomic<bool> folderWanted_ = true;
    mutable std::mutex progressMutex_;
    std::string folder_;
    std::thread thread_;
};

} // namespace finder
