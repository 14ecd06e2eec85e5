#include "platform/drives/block_devices_linux.h"

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Device-mapper and RAID stacks are a few levels deep; the bound only guards against a looping fixture.
constexpr int kMaxStackDepth = 16;

std::string firstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
        line.pop_back();
    return line;
}

bool startsWithAny(const std::string& name, std::initializer_list<const char*> prefixes) {
    for (const char* prefix : prefixes)
        if (name.starts_with(prefix)) return true;
    return false;
}

bool isLocalDisk(const fs::path& deviceFolder, int depth) {
    std::error_code ec;
    fs::path disk = fs::canonical(deviceFolder, ec);
    if (ec || depth > kMaxStackDepth) return false;
    if (fs::exists(disk / "partition", ec)) disk = disk.parent_path();

    const std::string name = disk.filename().string();
    // A card reader or stick slot without a medium stays in sysfs with a size of 0 sectors; a mount can outlive
    // the medium it was on.
    if (firstLine(disk / "size") == "0") return false;
    // SCSI type 5 is a CD/DVD drive. Memory cards and USB sticks are in, removable or not: handhelds keep game
    // libraries on them.
    if (name.starts_with("sr") || firstLine(disk / "device" / "type") == "5") return false;
    if (startsWithAny(name, {"fd", "zram", "ram", "nbd", "rbd", "drbd"})) return false;
    // A loop device stands for a disk image while it has a backing file.
    if (name.starts_with("loop") && !fs::exists(disk / "loop" / "backing_file", ec)) return false;
    if (startsWithAny(name, {"dm-", "md"})) {
        for (fs::directory_iterator below(disk / "slaves", ec); !ec && below != fs::directory_iterator();
             below.increment(ec))
            if (!isLocalDisk(below->path(), depth + 1)) return false;
    }
    return true;
}

} // namespace

bool isLocalDiskDevice(const std::string& sysfsRoot, DeviceNumber device) {
    const fs::path entry =
        fs::path(sysfsRoot) / "dev" / "block" / (std::to_string(device.major) + ":" + std::to_string(device.minor));
    return isLocalDisk(entry, 0);
}

std::optional<DeviceNumber> blockDeviceAt(const std::string& path) {
    struct stat st = {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISBLK(st.st_mode)) return std::nullopt;
    return DeviceNumber{major(st.st_rdev), minor(st.st_rdev)};
}

} // namespace platform
