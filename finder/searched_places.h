#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

namespace finder {

// Folders searched in full already, which later walks pass over, so that each hit is listed once. A folder is
// named as the walk names it: its path without a trailing separator, a root with its own.
class SearchedPlaces {
public:
    void add(const std::string& folder);
    bool empty() const { return folders_.empty(); }
    bool contains(std::string_view folder) const { return folders_.contains(std::string(folder)); }
    // Whether one of them lies below the folder whose path with its trailing separator is `folderBase`: only
    // then need the walk look at that folder's subfolders one by one.
    bool below(std::string_view folderBase) const { return bases_.contains(std::string(folderBase)); }
    // Whether the folder is one of them or lies inside one.
    bool cover(std::string_view folder) const;

private:
    std::unordered_set<std::string> folders_;
    std::unordered_set<std::string> bases_; // of every folder above one of them
};

} // namespace finder
