#pragma once

#include "platform/files/folder_tree.h"

#include <cstdint>

namespace platform {

// The Windows file systems, listed in the system's own order (NTFS lists by name). Reparse points (junctions,
// symbolic links, mounted folders) below the folder where a walk begins are links: listed as such and never
// opened, so a walk ends on every tree and reaches no folder twice. The walk's first folder is opened whatever its
// attributes. Paths of any length are reached through the \\?\ prefix.
// What a listing's attribute bits make of an entry: any reparse point is a link, whatever else it carries.
EntryKind entryKindOf(std::uint32_t attributes);

class WindowsFolderTree final : public FolderTree {
public:
    std::unique_ptr<Folder> open(const std::string& path) const override;
};

} // namespace platform
