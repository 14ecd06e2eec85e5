#pragma once

#include "platform/files/folder_tree.h"

#include <memory>

namespace finder {

// The folder tree of the system the program runs on, which Go! walks.
std::unique_ptr<platform::FolderTree> systemFolders();

} // namespace finder
