/*
 * Both functions cut the path text at its last "/", but a bare name gives "." from folderOf and an
 * empty string from folderOfHit.
 */
#include "path_parts.h"

namespace platform {

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string folderOfHit(const std::string& hitPath) {
    const auto slash = hitPath.rfind('/');
    if (slash == std::string::npos) return {};
    // "a//b" gives "a//".
    if (slash == 0 || hitPath[slash - 1] == '/') return hitPath.substr(0, slash + 1);
    return hitPath.substr(0, slash);
}

} // namespace platform
