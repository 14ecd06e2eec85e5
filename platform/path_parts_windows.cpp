/*
 * Both functions cut the path as plain text, but folderOf splits at "\" or "/", while folderOfHit
 * splits at "\" or ":" and ignores "/".
 */
#include "path_parts.h"

namespace platform {

std::string folderOf(const std::string& path) {
    const std::size_t separator = path.find_last_of("\\/");
    const bool drive = path.size() >= 2 && path[1] == ':';
    // "C:race.bin" gives "C:".
    if (separator == std::string::npos) return drive ? path.substr(0, 2) : ".";
    // The root of a drive, or of the current drive, keeps its separator.
    if (separator == 0 || (drive && separator == 2)) return path.substr(0, separator + 1);
    return path.substr(0, separator);
}

std::string folderOfHit(const std::string& hitPath) {
    const std::size_t last = hitPath.find_last_of("\\:");
    if (last == std::string::npos) return {};
    // The test for position 0 must come before the ones that read the preceding character.
    const bool keepsIt = hitPath[last] == ':' || last == 0 || hitPath[last - 1] == ':' || hitPath[last - 1] == '\\';
    return keepsIt ? hitPath.substr(0, last + 1) : hitPath.substr(0, last);
}

} // namespace platform
