#pragma once

#include <string>

namespace platform {

// The folder that holds the path's last component: "/" for a component in the root, "." for a bare name.
std::string folderOf(const std::string& path);

} // namespace platform
