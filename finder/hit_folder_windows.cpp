#include "hit_folder.h"

namespace finder {

std::string folderOfHit(const std::string& hitPath) {
    const std::size_t last = hitPath.find_last_of("\\:");
    if (last == std::string::npos) return {};
    const bool keepsIt = hitPath[last] == ':' || last == 0 || hitPath[last - 1] == ':' || hitPath[last - 1] == '\\';
    return keepsIt ? hitPath.substr(0, last + 1) : hitPath.substr(0, last);
}

} // namespace finder
