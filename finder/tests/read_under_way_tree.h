#pragma once

#include "platform/files/folder_tree.h"
#include "platform/files/path_parts.h"
#include "test_support/poll.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace finder::testing {

// Another tree, except that the listing of one folder is a read already under way when a stop comes, which the
// stop cannot cut short: it ends only once a listing of a second folder, which does ask the stop, has ended on it.
// After ten seconds it ends all the same and counts as having waited in vain, as does the second listing.
class ReadUnderWayTree : public platform::FolderTree {
public:
    ReadUnderWayTree(const platform::FolderTree& tree, std::string underWay, std::string endsOnStop)
        : tree_(tree), underWay_(std::move(underWay)), endsOnStop_(std::move(endsOnStop)) {}

    std::unique_ptr<Folder> open(const std::string& path) const override { return wrap(tree_.open(path), path); }
    std::optional<std::size_t> foldersLeftToOpen() const override { return tree_.foldersLeftToOpen(); }

    bool underWayBegun() const { return underWayBegun_; }
    // Whether both listings have begun: a stop from here on finds the one read under way and the other waiting.
    bool bothBegun() const { return underWayBegun_ && endsOnStopBegun_; }
    bool waitedInVain() const { return waitedInVain_; }

private:
    class WrappedFolder : public Folder {
    public:
        WrappedFolder(const ReadUnderWayTree& tree, std::unique_ptr<Folder> folder, std::string path)
            : tree_(tree), folder_(std::move(folder)), path_(std::move(path)) {}

        std::vector<platform::FolderEntry> list(const platform::EntryFilter& keep,
                                                const platform::ListingStop& stop) override {
            constexpr auto kInVain = std::chrono::seconds(10);
            if (path_ == tree_.endsOnStop_) {
                tree_.endsOnStopBegun_ = true;
                if (!test_support::comesTrueWithin([&stop] { return stop && stop(); }, kInVain))
                    tree_.waitedInVain_ = true;
                tree_.endedOnStop_ = true;
                return {};
            }
            if (path_ == tree_.underWay_) {
                tree_.underWayBegun_ = true;
                if (!test_support::comesTrueWithin([this] { return tree_.endedOnStop_.load(); }, kInVain))
                    tree_.waitedInVain_ = true;
            }
            return folder_->list(keep, stop);
        }
        platform::DosFlags flags() override { return folder_->flags(); }
        std::unique_ptr<Folder> openSubfolder(const std::string& name) const override {
            return tree_.wrap(folder_->openSubfolder(name), path_ + platform::kSeparator + name);
        }
        void letGo() override { folder_->letGo(); }
        bool takeBack(const Folder& subfolder) override {
            return folder_->takeBack(*static_cast<const WrappedFolder&>(subfolder).folder_);
        }

    private:
        const ReadUnderWayTree& tree_;
        std::unique_ptr<Folder> folder_;
        std::string path_;
    };

    std::unique_ptr<Folder> wrap(std::unique_ptr<Folder> folder, const std::string& path) const {
        if (!folder) return nullptr;
        return std::make_unique<WrappedFolder>(*this, std::move(folder), path);
    }

    const platform::FolderTree& tree_;
    const std::string underWay_;
    const std::string endsOnStop_;
    mutable std::atomic<bool> underWayBegun_ = false;
    mutable std::atomic<bool> endsOnStopBegun_ = false;
    mutable std::atomic<bool> endedOnStop_ = false;
    mutable std::atomic<bool> waitedInVain_ = false;
};

} // namespace finder::testing
