#include "hit_folder.h"

namespace finder {

std::string folderOfHit(const std::string& hitPath) {
    const auto slash = hitPath.rfind('/');
    if (slash == std::string::npos) return {};
    if (slash == 0 || hitPath[slash - 1] == '/') return hitPath.substr(0, slash + 1);
    return hitPath.substr(0, slash);
}

} // namespace finder
