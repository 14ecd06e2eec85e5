#include "searched_places.h"

#include "platform/files/path_parts.h"

namespace finder {

void SearchedPlaces::add(const std::string& folder) {
    folders_.insert(folder);
    // Each separator before the last name ends the base of a folder above; a root's own is no such separator.
    for (std::size_t at = folder.find(platform::kSeparator); at != std::string::npos && at + 1 < folder.size();
         at = folder.find(platform::kSeparator, at + 1))
        bases_.insert(folder.substr(0, at + 1));
}

bool SearchedPlaces::cover(std::string_view folder) const {
    if (contains(folder)) return true;
    for (std::size_t at = folder.find(platform::kSeparator); at != std::string_view::npos;
         at = folder.find(platform::kSeparator, at + 1)) {
        // The folder above, named as the walk names it: a root keeps its separator.
        const std::string_view above = folder.substr(0, at);
        if (contains(above) || contains(folder.substr(0, at + 1))) return true;
    }
    return false;
}

} // namespace finder
