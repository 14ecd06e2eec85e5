#pragma once

#include <string>
#include <vector>

namespace platform {

// The roots of this system's local fixed drives, as the drive list shows them: on Linux the mount points of the
// local fixed file systems ("/", "/home"), on Windows the drive roots ("C:\").
std::vector<std::string> fixedDrives();

} // namespace platform
