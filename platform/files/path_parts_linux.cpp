#include "platform/files/path_parts.h"

namespace platform {

const char kSeparator = '/';

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace platform
