#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One line of /proc/<pid>/mountinfo, with its path fields unescaped.
struct MountEntry {
    int id = 0;
    int parentId = 0;
    unsigned major = 0;
    unsigned minor = 0;
    std::string root; // the folder of the file system that is mounted here
    std::string mountPoint;
    std::string fsType;
    std::string source;
};

// The mounts in the order the kernel lists them (a later line on the same mount point hides an earlier one).
// Lines that do not have the mountinfo shape are passed over.
std::vector<MountEntry> parseMountInfo(std::string_view text);

// Undoes the kernel's octal escapes (\040 space, \011 tab, \012 newline, \134 backslash); other text stays.
std::string unescapeMountField(std::string_view field);

} // namespace platform
