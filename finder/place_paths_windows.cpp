#include "place_paths.h"

#include <algorithm>
#include <cctype>

namespace finder {

std::optional<std::string> absolutePlace(std::string_view text, const std::string& /*home*/) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    std::string path(text);
    std::replace(path.begin(), path.end(), '/', '\\');
    const bool drive =
        path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' && path[2] == '\\';
    const bool share = path.size() > 2 && path.starts_with("\\\\");
    if (!(drive || share) || path.find('\0') != std::string::npos) return std::nullopt;
    const std::size_t root = drive ? 3 : 2;
    while (path.size() > root && path.back() == '\\')
        path.pop_back();
    return path;
}

} // namespace finder
