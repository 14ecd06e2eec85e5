#include "place_paths.h"

namespace finder {

std::optional<std::string> absolutePlace(std::string_view text, const std::string& home) {
    std::string path;
    if ((text == "~" || text.starts_with("~/")) && !home.empty()) {
        path = home + std::string(text.substr(1));
    } else {
        path = text;
    }
    if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos) return std::nullopt;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace finder
