#include "platform/files/path_parts.h"

namespace platform {

const char kSeparator = '\\';

std::string folderOf(const std::string& path) {
    const std::size_t separator = path.find_last_of("\\/");
    const bool drive = path.size() >= 2 && path[1] == ':';
    if (separator == std::string::npos) return drive ? path.substr(0, 2) : ".";
    // The root of a drive, or of the current drive, keeps its separator.
    if (separator == 0 || (drive && separator == 2)) return path.substr(0, separator + 1);
    return path.substr(0, separator);
}

} // namespace platform
