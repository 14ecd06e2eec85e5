#pragma once

#include "finder/system_folders.h"
#include "platform/files/folder_tree.h"
#include "platform/files/path_parts.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace finder::testing {

// The real folder tree, except that the listing of one folder waits until the test lets the walk go on: a scan
// that is surely still running, at a known place.
class GatedFolderTree : public platform::FolderTree {
public:
    explicit GatedFolderTree(std::string gatedFolder) : gated_(std::move(gatedFolder)) {}

    std::unique_ptr<Folder> open(const std::string& path) const override { return wrap(real_->open(path), path); }

    bool reached() const {
        std::lock_guard lock(mutex_);
        return reached_;
    }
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

        std::vector<platform::FolderEntry> list(const platform::EntryFilter& keep) override {
            if (path_ == tree_.gated_) tree_.wait();
            return real_->list(keep);
        }
        platform::DosFlags flags() override { return real_->flags(); }
        std::unique_ptr<Folder> openSubfolder(const std::string& name) override {
            return tree_.wrap(real_->openSubfolder(name), path_ + platform::kSeparator + name);
        }

    private:
        const GatedFolderTree& tree_;
        std::unique_ptr<Folder> real_;
        std::string path_;
    };

    std::unique_ptr<Folder> wrap(std::unique_ptr<Folder> folder, const std::string& path) const {
        if (!folder) return nullptr;
        return std::make_unique<GatedFolder>(*this, std::move(folder), path);
    }
    void wait() const {
        std::unique_lock lock(mutex_);
        reached_ = true;
        wake_.wait(lock, [this] { return released_; });
    }

    const std::unique_ptr<platform::FolderTree> real_ = systemFolders();
    std::string gated_;
    mutable std::mutex mutex_;
    mutable std::condition_variable wake_;
    mutable bool reached_ = false;
    bool released_ = false;
};

} // namespace finder::testing
