#pragma once

#include "platform/files/folder_tree.h"

#include <functional>
#include <memory>
#include <string>

namespace finder {

// The walk enters no folder flagged hidden or system.
inline bool mayEnterFolder(const platform::DosFlags& flags) {
    return !flags.hidden && !flags.system;
}

// Opens a subfolder to be entered: nothing where it cannot be opened or its flags keep it out. The walk and its
// helpers decide by this one rule.
inline std::unique_ptr<platform::FolderTree::Folder>
openToEnter(const platform::FolderTree::Folder& parent, const std::string& name,
            const std::function<bool(const platform::DosFlags&)>& enter) {
    std::unique_ptr<platform::FolderTree::Folder> folder = parent.openSubfolder(name);
    if (!folder || !enter(folder->flags())) return nullptr;
    return folder;
}

} // namespace finder
