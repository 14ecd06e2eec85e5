#pragma once

#include <optional>
#include <string>

namespace platform {

struct DeviceNumber {
    unsigned major = 0;
    unsigned minor = 0;
    bool operator==(const DeviceNumber&) const = default;
};

// Whether the block device is a local disk the search takes in, judged from its sysfs folder under
// `sysfsRoot`/dev/block: fixed disks, memory cards and USB sticks are; optical and floppy drives, RAM disks,
// network block devices and a drive without a medium are not. A partition is judged by its whole disk, a
// device-mapper or RAID device by every device below it; a device that sysfs does not know is not either.
bool isLocalDiskDevice(const std::string& sysfsRoot, DeviceNumber device);

// The device number of the block device at a path (links followed), or nothing when it is not a block device.
std::optional<DeviceNumber> blockDeviceAt(const std::string& path);

} // namespace platform
