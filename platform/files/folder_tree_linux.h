#pragma once

#include "platform/files/folder_tree.h"

namespace platform {

// The Linux file systems. Lists by name (ASCII letters folded, then bytewise, as an NTFS folder lists), so that
// every walk takes the same course.
class LinuxFolderTree final : public FolderTree {
public:
    std::unique_ptr<Folder> open(const std::string& path) const override;
};

} // namespace platform
