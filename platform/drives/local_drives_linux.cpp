/*
 * Reads the mount table and returns the mount points of the file systems on local disks. The table
 * is parsed, mounts covered by a later one are marked, the rest are filtered by file system type
 * and by device, and repeated mounts of one file system are dropped. Covering is worked out on the
 * full table before the filter, since a tmpfs can cover a disk. The later steps hold pointers into
 * the parsed vector, so it must stay unchanged until the mount points are copied out.
 */
#include "platform/drives/local_drives_linux.h"

#include "platform/drives/mount_table_linux.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string_view>

namespace platform {
namespace {

bool isLocalDiskType(std::string_view type) {
    // fuseblk is FUSE on a real block device (ntfs-3g, exfat-fuse); plain fuse and fuse.* have no device.
    static constexpr std::string_view kTypes[] = {
        "ext2", "ext3", "ext4",  "xfs",   "btrfs", "f2fs",  "jfs",     "reiserfs", "nilfs2", "bcachefs",
        "zfs",  "vfat", "msdos", "exfat", "ntfs",  "ntfs3", "fuseblk", "hfsplus",  "hfs",    "ufs"};
    return std::find(std::begin(kTypes), std::end(kTypes), type) != std::end(kTypes);
}

bool isOnLocalDisk(const MountEntry& mount, const DriveSources& sources) {
    DeviceNumber device{mount.major, mount.minor};
    // Major 0 is an anonymous device number: btrfs and bcachefs name their real device as the source.
    if (mount.major == 0) {
        // A zfs source is a dataset name such as "tank/games", which leads to no device node, so
        // the type alone decides.
        if (mount.fsType == "zfs") return true;
        // A source outside /dev/, such as "none", is not looked up and the mount is left out, as
        // is one whose path is no block device.
        const auto named = mount.source.starts_with("/dev/") ? sources.blockDevice(mount.source) : std::nullopt;
        if (!named) return false;
        device = *named;
    }
    return isLocalDiskDevice(sources.sysfsRoot, device);
}

// Walks from the last mount to the first: insert fails when a later entry already took the mount
// point, which marks this one as hidden. The set holds views into the entries' strings, so no path
// is copied.
std::vector<bool> hiddenByLaterMounts(const std::vector<MountEntry>& mounts) {
    std::vector<bool> hidden(mounts.size());
    std::set<std::string_view> laterMountPoints;
    for (std::size_t i = mounts.size(); i-- > 0;)
        hidden[i] = !laterMountPoints.insert(mounts[i].mountPoint).second;
    return hidden;
}

bool sameDevice(const MountEntry& a, const MountEntry& b) {
    return a.major == b.major && a.minor == b.minor;
}

bool rootLiesIn(std::string_view root, std::string_view outer) {
    if (outer == "/" || root == outer) return true;
    // The slash after the prefix keeps siblings apart: "/@/var/lib/games" lies in "/@", but
    // "/@home" does not.
    return root.starts_with(outer) && root.size() > outer.size() && root[outer.size()] == '/';
}

// A btrfs top level is dropped for a mounted subvolume of it; then, of one file system, only the mounts whose
// folder lies inside no other kept mount's folder stay.
std::vector<const MountEntry*> oncePerFileSystem(const std::vector<const MountEntry*>& mounts) {
    std::vector<const MountEntry*> withoutTopLevels;
    for (const MountEntry* m : mounts) {
        // With "/" and "/@home" of one btrfs device both kept, "/" goes. Otherwise the containment
        // step below would drop the subvolumes in favour of the top level.
        const bool shadowedTopLevel = m->fsType == "btrfs" && m->root == "/" &&
                                      std::any_of(mounts.begin(), mounts.end(), [m](const MountEntry* other) {
                                          return sameDevice(*other, *m) && other->root != "/";
                                      });
        if (!shadowedTopLevel) withoutTopLevels.push_back(m);
    }
    std::vector<const MountEntry*> outer;
    for (const MountEntry* m : withoutTopLevels) {
        const bool inside = std::any_of(withoutTopLevels.begin(), withoutTopLevels.end(), [m](const MountEntry* other) {
            // Two mounts of the same folder contain each other, so the smaller mount point wins:
            // of "/copy" and "/data", "/copy" stays. Without that tie-break both would be dropped.
            return other != m && sameDevice(*other, *m) && rootLiesIn(m->root, other->root) &&
                   (other->root != m->root || other->mountPoint < m->mountPoint);
        });
        if (!inside) outer.push_back(m);
    }
    return outer;
}

} // namespace

std::vector<std::string> localDrives(const DriveSources& sources) {
    std::ifstream in(sources.mountInfoPath, std::ios::binary);
    if (!in) return {};
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::vector<MountEntry> mounts = parseMountInfo(text);

    const std::vector<bool> hidden = hiddenByLaterMounts(mounts);
    std::vector<const MountEntry*> kept;
    for (std::size_t i = 0; i < mounts.size(); ++i)
        if (!hidden[i] && isLocalDiskType(mounts[i].fsType) && isOnLocalDisk(mounts[i], sources))
            kept.push_back(&mounts[i]);

    std::vector<std::string> drives;
    for (const MountEntry* m : oncePerFileSystem(kept))
        drives.push_back(m->mountPoint);
    std::sort(drives.begin(), drives.end());
    return drives;
}

std::vector<std::string> localDrives() {
    return localDrives(DriveSources{});
}

} // namespace platform
