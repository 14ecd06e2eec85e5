#include "system_folders.h"

#include "platform/files/folder_tree_windows.h"

namespace finder {

std::unique_ptr<platform::FolderTree> systemFolders() {
    return std::make_unique<platform::WindowsFolderTree>();
}

} // namespace finder
