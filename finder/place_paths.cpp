#include "place_paths.h"

#include "platform/files/path_parts.h"

namespace finder {

std::string joinPlace(const std::string& folder, std::string_view relative) {
    std::string path = folder;
    if (path.empty() || path.back() != platform::kSeparator) path += platform::kSeparator;
    for (const char c : relative)
        path += c == '/' ? platform::kSeparator : c;
    return path;
}

} // namespace finder
