#pragma once

#include <string>
#include <vector>

namespace platform {

// The roots of this system's local drives (fixed disks, memory cards, USB sticks), as the drive list shows them: on
// Linux the mount points of their file systems ("/", "/home", "/run/media/me/card"), on Windows the drive roots
// ("C:\").
std::vector<std::string> localDrives();

} // namespace platform
