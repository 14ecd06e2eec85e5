#pragma once

#include "platform/drives/dos_attributes.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What a listing says an entry is. A link is never followed, whatever it points at; a pipe, device or socket is
// `Other`.
enum class EntryKind { Folder, File, Link, Other };

struct FolderEntry {
    std::string name;
    EntryKind kind;
};

// Decides during the listing pass which entries the caller keeps, so that the others cost no copy.
using EntryFilter = std::function<bool(std::string_view name, EntryKind kind)>;
// Asked between the reads of a long listing: true ends the listing there. Nothing asks nothing.
using ListingStop = std::function<bool()>;

// The folder listings a walk reads, one pass per folder.
//
// Opening a folder (open, openSubfolder, takeBack) when the process has no handle left for it throws the
// EInOutError "Zu viele Dateien geöffnet" (code 4), as that is a shortage that passes, not a folder to pass over.
class FolderTree {
public:
    // One folder, opened for listing. A walk may hand it to another thread; only openSubfolder is called from
    // several threads at once.
    class Folder {
    public:
        virtual ~Folder() = default;
        // One pass over the entries ("." and ".." left out) that keeps those the filter accepts, in the tree's
        // listing order. A listing that fails part-way gives what it read, and so does one that `stop` ends.
        // Once per opened folder.
        virtual std::vector<FolderEntry> list(const EntryFilter& keep, const ListingStop& stop) = 0;
        // The folder's own hidden and system flags.
        virtual DosFlags flags() = 0;
        // A subfolder by its listed name, or nothing when it cannot be listed (gone, unreadable, not a folder).
        // Which entries to open is the walk's choice; the Linux tree refuses links and folders on another mount
        // than the one where the walk began all the same. Safe from several threads at once, but not alongside
        // letGo or takeBack.
        virtual std::unique_ptr<Folder> openSubfolder(const std::string& name) const = 0;
        // A walk far below this folder lets go of what the folder holds open, so that it holds a bounded number
        // of handles however deep the tree; takeBack gets it again through the ".." of the subfolder the walk
        // comes back from, and says false when that is no longer this folder (moved away meanwhile). Trees that
        // hold nothing open between calls have nothing to do.
        virtual void letGo() {}
        virtual bool takeBack(const Folder& /*subfolder*/) { return true; }
    };

    virtual ~FolderTree() = default;
    // The folder where a walk begins, or nothing when it cannot be listed. Safe to call from any thread.
    virtual std::unique_ptr<Folder> open(const std::string& path) const = 0;
    // How many more folders the process may hold open, beyond what it holds now, before it runs short of handles;
    // nothing where it does not run short. Each open folder takes one handle.
    virtual std::optional<std::size_t> foldersLeftToOpen() const { return std::nullopt; }
};

} // namespace platform
