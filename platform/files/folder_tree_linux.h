#pragma once

#include "platform/files/folder_tree.h"

#include <string>
#include <utility>

namespace platform {

// The Linux file systems. Lists by name (ASCII letters folded, then bytewise, as an NTFS folder lists), so that
// every walk takes the same course. Asks the kernel which mount a folder is on only where the mount table has a
// mount point; with no table to read, it asks for every folder.
class LinuxFolderTree final : public FolderTree {
public:
    explicit LinuxFolderTree(std::string mountInfoPath = "/proc/self/mountinfo")
        : mountInfoPath_(std::move(mountInfoPath)) {}
    std::unique_ptr<Folder> open(const std::string& path) const override;
    // The soft limit of open files, less those open now.
    std::optional<std::size_t> foldersLeftToOpen() const override;

private:
    std::string mountInfoPath_;
};

} // namespace platform
