#pragma once

#include <string>

namespace platform {

// The separator the programs put between folder names when they build a path.
extern const char kSeparator;

// The folder that holds the path's last component: the root for a component in the root ("/", or "C:\" on
// Windows), "." for a bare name.
std::string folderOf(const std::string& path);

} // namespace platform
