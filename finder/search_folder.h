#pragma once

#include "platform/files/folder_tree.h"
#include "searched_places.h"

#include <string>
#include <string_view>

namespace finder {

// The threads that help the walk: the hand-off thread, which lists the walk's next folders beside it and hands
// it the listings, and the cache warmers, which list folders the walk reaches later so that they come from the
// system's cache. The hits and their order are the same with any of them, none included.
struct SearchHelpers {
    bool handOffThread = false;
    int cacheWarmers = 0;
};

// The helpers of a search, as many as read fastest in measurements (see docs/search.md).
SearchHelpers defaultHelpers();

// The list the walk fills.
class SearchTarget {
public:
    virtual ~SearchTarget() = default;
    // May throw (a list that refuses an entry); the walk then ends with that error.
    virtual void addHit(const std::string& hitPath) = 0;
    // Progress: the walk is about to search this folder. The text lives only for the call.
    virtual void enteringFolder(std::string_view folderPath) = 0;
    // The walk ends at the next folder it would enter, or within a read of the listing it waits for, without that
    // listing's hits. Asked by the helpers too, from their own threads.
    virtual bool stopRequested() const = 0;
};

// Appends to `hits` the path of every file named `fileName` (ASCII case ignored, `*` and `?` as wildcards) in
// `folder` and, when `recurse` is set, below it: depth first, a folder's own hits before anything below it,
// subfolders in listing order. Folders flagged hidden or system are not entered; files are hits whatever their
// flags. Each folder is listed once, by the walk or the hand-off thread. The helpers hold only the handles the
// process can spare beside the walk's; a folder that cannot be opened for lack of handles is opened once the
// helpers have let go, or ends the walk with that error, and is never passed over.
void SearchFolder(const platform::FolderTree& tree, const std::string& folder, const std::string& fileName,
                  SearchTarget& hits, bool recurse, SearchHelpers helpers = defaultHelpers());
// The same whole search of `folder`, which passes over the folders in `searched` and all below them.
void searchFolderPassingOver(const platform::FolderTree& tree, const std::string& folder, const std::string& fileName,
                             SearchTarget& hits, const SearchedPlaces& searched,
                             SearchHelpers helpers = defaultHelpers());

} // namespace finder
