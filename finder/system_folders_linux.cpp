#include "system_folders.h"

namespace finder {

std::unique_ptr<platform::FolderTree> systemFolders() {
    return std::make_unique<platform::LinuxFolderTree>();
}

} // namespace finder
