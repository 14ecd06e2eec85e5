#include "system_folders.h"

#include "platform/files/folder_tree_linux.h"

namespace finder {

std::unique_ptr<platform::FolderTree> systemFolders() {
    return std::make_unique<platform::LinuxFolderTree>();
}

} // namespace finder
