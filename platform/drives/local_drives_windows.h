#pragma once

#include "platform/drives/local_drives.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

// The drive types that the drive list takes: a local fixed disk, and a drive with removable media (a memory card
// reader, a USB stick, a floppy drive).
inline constexpr unsigned kFixedDriveType = 3;
inline constexpr unsigned kRemovableDriveType = 2;

// What the drive list asks the system; tests answer for it.
struct DriveQueries {
    // The roots of the drives that exist, "A:\" to "Z:\" in letter order.
    std::function<std::vector<std::string>()> driveRoots;
    // The type of the drive at a root: kFixedDriveType, kRemovableDriveType, or another of the system's answers.
    std::function<unsigned(const std::string& root)> driveType;
    // The device that a drive letter ("A:") stands for, such as "\Device\Floppy0"; empty when the system names none.
    std::function<std::string(const std::string& letter)> deviceName;
    // Whether a medium with a file system is in the drive at a root.
    std::function<bool(const std::string& root)> holdsFileSystem;
};

// The roots of the fixed drives, and of the removable drives other than floppy drives that hold a medium with a file
// system, in letter order, each as a capital letter and ":\". Floppy drives are not probed: a probe would spin them.
std::vector<std::string> localDrives(const DriveQueries& queries);

// Whether a medium with a file system is in the drive at a root, asked without the system's "no disk" box.
bool holdsFileSystem(const std::string& root);

} // namespace platform
