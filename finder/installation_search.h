#pragma once

#include "search_folder.h"

#include <string>
#include <vector>

namespace finder {

// Go!'s search for the game's file: first the places where launchers keep games, then the drive roots as the walk
// takes them, passing over what was searched already. Each folder is searched once, so each hit is listed once,
// and a whole search lists the same hits as the walk of the roots alone, in another order. A place counts only
// where the walk of a root would reach it: its folder, links resolved, lies below that root, on the root's file
// system, and nothing on the way there keeps the walk out. Places that are missing, unreadable or elsewhere are
// passed over without a word.
void searchInstallations(const platform::FolderTree& tree, const std::vector<std::string>& places,
                         const std::vector<std::string>& roots, const std::string& fileName, SearchTarget& hits);

} // namespace finder
