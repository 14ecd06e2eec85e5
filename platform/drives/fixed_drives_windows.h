#pragma once

#include "platform/drives/fixed_drives.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

// The drive type that the drive list takes: a local fixed disk.
inline constexpr unsigned kFixedDriveType = 3;

// What the drive list asks the system; tests answer for it.
struct DriveQueries {
    // The roots of the drives that exist, "A:\" to "Z:\" in letter order.
    std::function<std::vector<std::string>()> driveRoots;
    // The type of the drive at a root: kFixedDriveType, or another of the system's answers.
    std::function<unsigned(const std::string& root)> driveType;
};

// The roots whose drive type is the fixed one, in letter order, each as a capital letter and ":\".
std::vector<std::string> fixedDrives(const DriveQueries& queries);

} // namespace platform
