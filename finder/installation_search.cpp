#include "installation_search.h"

#include "open_to_enter.h"
#include "platform/files/file_system.h"
#include "platform/files/path_parts.h"

#include <memory>
#include <optional>
#include <string_view>

namespace finder {
namespace {

std::string baseOf(const std::string& folder) {
    return !folder.empty() && folder.back() == platform::kSeparator ? folder : folder + platform::kSeparator;
}

// The root whose walk would take in the folder: the deepest root above it, as a root further up stops at the
// file system below.
const std::string* rootAbove(const std::string& folder, const std::vector<std::string>& roots) {
    const std::string* deepest = nullptr;
    for (const std::string& root : roots) {
        const bool above = folder == root || folder.starts_with(baseOf(root));
        if (above && (!deepest || root.size() > deepest->size())) deepest = &root;
    }
    return deepest;
}

// Whether the walk from the root gets to the folder below it: every folder on the way opens and lets it in, by
// the walk's own rule (no link, the same file system, no hidden or system flag).
bool walkReaches(const platform::FolderTree& tree, const std::string& root, const std::string& folder) {
    std::unique_ptr<platform::FolderTree::Folder> at = tree.open(root);
    const std::string_view below = std::string_view(folder).substr(std::min(folder.size(), baseOf(root).size()));
    for (std::size_t begin = 0; at && begin < below.size();) {
        std::size_t end = below.find(platform::kSeparator, begin);
        if (end == std::string_view::npos) end = below.size();
        at = openToEnter(*at, std::string(below.substr(begin, end - begin)), mayEnterFolder);
        begin = end + 1;
    }
    return at != nullptr;
}

// The place as the walk of a root would name it, where one would reach it.
std::optional<std::string> placeOnTheWalk(const platform::FolderTree& tree, const std::string& place,
                                          const std::vector<std::string>& roots) {
    std::optional<std::string> folder = platform::resolvedFolder(place);
    if (!folder) return std::nullopt;
    const std::string* root = rootAbove(*folder, roots);
    if (!root || !walkReaches(tree, *root, *folder)) return std::nullopt;
    return folder;
}

} // namespace

void searchInstallations(const platform::FolderTree& tree, const std::vector<std::string>& places,
                         const std::vector<std::string>& roots, const std::string& fileName, SearchTarget& hits) {
    SearchedPlaces searched;
    for (const std::string& place : places) {
        if (hits.stopRequested()) return;
        const std::optional<std::string> folder = placeOnTheWalk(tree, place, roots);
        // A place inside one searched already was searched with it: the way there lets the walk in.
        if (!folder || searched.cover(*folder)) continue;
        searchFolderPassingOver(tree, *folder, fileName, hits, searched);
        searched.add(*folder);
    }
    for (const std::string& root : roots) {
        if (hits.stopRequested()) return;
        if (!searched.contains(root)) searchFolderPassingOver(tree, root, fileName, hits, searched);
    }
}

} // namespace finder
