#include "hit_folder.h"

#include "platform/path_parts.h"

namespace finder {

std::string hitFolder(const std::string& hitPath) {
    return platform::folderOfHit(hitPath);
}

} // namespace finder
