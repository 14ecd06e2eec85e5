#pragma once

#include "platform/drives/block_devices_linux.h"
#include "platform/drives/local_drives.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Where the drive list looks; tests give a fixture mount table and sysfs tree.
struct DriveSources {
    std::string mountInfoPath = "/proc/self/mountinfo";
    std::string sysfsRoot = "/sys";
    // The device number of the block device at a path, or nothing when the path is not a block device.
    std::function<std::optional<DeviceNumber>(const std::string& path)> blockDevice = blockDeviceAt;
};

// The mount points of the file systems on local disks (fixed disks, memory cards, USB sticks), each file system once,
// in ascending byte order ("/" first). An unreadable mount table gives an empty list.
std::vector<std::string> localDrives(const DriveSources& sources);

} // namespace platform
