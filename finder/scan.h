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

// Go!'s walk over the drive roots, on a thread of its own so that the window keeps painting. Hits and the end
// of the walk are handed to `post`, which runs them on the window's thread in the order they were posted.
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

    Scan(const platform::FolderTree& tree, std::vector<std::string> roots, std::string fileName, Reports reports,
         Post post);
    // Stops the walk and waits for its thread.
    ~Scan();
    Scan(const Scan&) = delete;
    Scan& operator=(const Scan&) = delete;

    // The walk ends at the next folder it would enter.
    void stop() { stopRequested_ = true; }
    bool stopped() const { return stopRequested_; }
    Progress progress() const;

private:
    class Target;

    void run(const platform::FolderTree& tree, const std::vector<std::string>& roots, const std::string& fileName);
    void entering(std::string_view folder);

    // Shared with the posted reports, which may run after the Scan is gone.
    const std::shared_ptr<const Reports> reports_;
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
