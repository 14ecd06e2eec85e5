#include "platform/files/folder_tree_linux.h"

#include "platform/drives/mount_table_linux.h"
#include "platform/files/errno_error_linux.h"
#include "platform/files/posix_io_linux.h"
#include "platform/text/name_order.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <linux/magic.h>
#include <linux/msdos_fs.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

// Magic numbers that <linux/magic.h> of older kernels lacks.
constexpr long kExfatMagic = 0x2011BAB0;
constexpr long kNtfs3Magic = 0x7366746e;
constexpr long kNtfsMagic = 0x5346544e;
constexpr long kFuseMagic = 0x65735546;

constexpr std::size_t kListingBufferSize = 64 * 1024;
// The room a listed entry takes at most: its fixed part, a name of the longest length and its end, 8-byte aligned.
constexpr std::size_t kLongestEntry = (offsetof(dirent64, d_name) + NAME_MAX + 1 + 7) / 8 * 8;
// A link in the last place is refused, not followed.
constexpr int kFolderOpenFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Which mount a folder is on. The mount id tells apart nested btrfs subvolumes and bind mounts, which share a
// device; kernels before 5.8 give no mount id, and then the device has to do.
struct MountKey {
    bool hasMountId = false;
    std::uint64_t mountId = 0;
    std::uint32_t deviceMajor = 0;
    std::uint32_t deviceMinor = 0;

    static MountKey of(const struct statx& st) {
        return {(st.stx_mask & STATX_MNT_ID) != 0, st.stx_mnt_id, st.stx_dev_major, st.stx_dev_minor};
    }
    bool sameMount(const MountKey& other) const {
        if (hasMountId && other.hasMountId) return mountId == other.mountId;
        return deviceMajor == other.deviceMajor && deviceMinor == other.deviceMinor;
    }
};

// A folder as the file system knows it, so that one reached through ".." can be told to be the one left.
struct FolderId {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FolderId&) const = default;

    static std::optional<FolderId> of(int fd) {
        struct stat st = {};
        if (::fstat(fd, &st) != 0) return std::nullopt;
        return FolderId{std::uint64_t{major(st.st_dev)} << 32 | minor(st.st_dev), st.st_ino};
    }
};

enum class AttributeStore { FatIoctl, NtfsXattr, WineXattr, None };

// What the kind of file system tells about its folders.
struct FileSystemKind {
    AttributeStore attributes = AttributeStore::None;
    // Each read of a listing takes entries until the buffer is full or there are none left, so that a read that
    // leaves room for one more entry is the last. Known of the ext2, ext3 and ext4 driver; others, FUSE among them,
    // may give fewer entries than fit before the end.
    bool fillsEachRead = false;
};

FileSystemKind fileSystemKindOf(int fd) {
    struct statfs fs = {};
    if (::fstatfs(fd, &fs) != 0) return {};
    switch (static_cast<long>(fs.f_type)) {
    case MSDOS_SUPER_MAGIC:
    case kExfatMagic:
        return {AttributeStore::FatIoctl, false};
    case kNtfs3Magic:
    case kNtfsMagic:
    case kFuseMagic: // ntfs-3g; other FUSE file systems answer that the attribute is missing
        return {AttributeStore::NtfsXattr, false};
    case EXT4_SUPER_MAGIC:
        return {AttributeStore::WineXattr, true};
    default:
        return {AttributeStore::WineXattr, false};
    }
}

// The folders below a walk's root where the mount table has a mount point, as a tree of names: a folder that no
// mount point lies in or below needs no question to the kernel about its subfolders.
struct MountPoints {
    std::map<std::string, MountPoints, std::less<>> below;
    bool mountPoint = false;

    const MountPoints* find(std::string_view name) const {
        const auto found = below.find(name);
        return found == below.end() ? nullptr : &found->second;
    }
};

// The mount points strictly below `root` (a path as the kernel gives it back), or nothing when the table cannot
// be read.
std::optional<MountPoints> mountPointsBelow(const std::string& mountInfoPath, const std::string& root) {
    std::ifstream in(mountInfoPath, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string prefix = root.ends_with('/') ? root : root + '/';
    MountPoints points;
    for (const MountEntry& mount : parseMountInfo(text)) {
        if (!mount.mountPoint.starts_with(prefix) || mount.mountPoint.size() == prefix.size()) continue;
        MountPoints* node = &points;
        const std::string_view relative = std::string_view(mount.mountPoint).substr(prefix.size());
        for (std::size_t start = 0; start <= relative.size();) {
            const std::size_t end = std::min(relative.find('/', start), relative.size());
            if (end > start) node = &node->below[std::string(relative.substr(start, end - start))];
            start = end + 1;
        }
        node->mountPoint = true;
    }
    return points;
}

// What the folders of one walk share: the mount it stays on, where other mounts may begin, and where the file
// system keeps DOS attributes.
struct Walk {
    MountKey mount;
    std::optional<MountPoints> mountPoints;
    std::atomic<AttributeStore> attributes = AttributeStore::None; // set to None once the file system refuses
    bool fillsEachRead = false;
};

std::optional<EntryKind> kindOf(int folderFd, const dirent64& entry) {
    switch (entry.d_type) {
    case DT_DIR:
        return EntryKind::Folder;
    case DT_LNK:
        return EntryKind::Link;
    case DT_REG:
        return EntryKind::File;
    case DT_UNKNOWN:
        break;
    default:
        return EntryKind::Other;
    }
    // Some file systems leave the type out of the listing; only then does an entry cost a stat.
    struct stat st = {};
    if (::fstatat(folderFd, entry.d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt; // gone meanwhile
    if (S_ISDIR(st.st_mode)) return EntryKind::Folder;
    if (S_ISLNK(st.st_mode)) return EntryKind::Link;
    return S_ISREG(st.st_mode) ? EntryKind::File : EntryKind::Other;
}

// After a failed open: a shortage of descriptors is thrown, as the folder may well be opened once some are free.
void throwIfShortOfHandles(const std::string& path) {
    if (errno == EMFILE || errno == ENFILE) throw ioErrorFromErrno(errno, path);
}

class LinuxFolder final : public FolderTree::Folder {
public:
    // `mountPoints`: the part of the walk's mount table at this folder, or nothing when none lies below it.
    LinuxFolder(UniqueFd fd, std::shared_ptr<Walk> walk, const MountPoints* mountPoints)
        : fd_(std::move(fd)), walk_(std::move(walk)), mountPoints_(mountPoints) {}

    std::vector<FolderEntry> list(const EntryFilter& keep, const ListingStop& stop) override {
        std::vector<FolderEntry> kept;
        if (!fd_.valid()) return kept;
        // One buffer per thread that lists, kept for the next folder.
        thread_local const std::unique_ptr<char[]> buffer(new char[kListingBufferSize]);
        for (bool first = true;; first = false) {
            if (!first && stop && stop()) break;
            const ssize_t filled = ::getdents64(fd_.get(), buffer.get(), kListingBufferSize);
            if (filled <= 0) break;
            for (ssize_t offset = 0; offset < filled;) {
                const auto* entry = reinterpret_cast<const dirent64*>(buffer.get() + offset);
                offset += entry->d_reclen;
                const std::string_view name = entry->d_name;
                if (name == "." || name == "..") continue;
                const std::optional<EntryKind> kind = kindOf(fd_.get(), *entry);
                if (kind && keep(name, *kind)) kept.push_back({std::string(name), *kind});
            }
            // Saves the read that would only say there are no more: one call in five per folder.
            if (walk_->fillsEachRead && kListingBufferSize - static_cast<std::size_t>(filled) >= kLongestEntry) break;
        }
        std::sort(kept.begin(), kept.end(),
                  [](const FolderEntry& a, const FolderEntry& b) { return nameLess(a.name, b.name); });
        return kept;
    }

    DosFlags flags() override {
        if (!fd_.valid()) return {};
        switch (walk_->attributes.load(std::memory_order_relaxed)) {
        case AttributeStore::FatIoctl: {
            std::uint32_t bits = 0;
            return ::ioctl(fd_.get(), FAT_IOCTL_GET_ATTRIBUTES, &bits) == 0 ? dosFlagsFromBits(bits) : DosFlags{};
        }
        case AttributeStore::NtfsXattr: {
            unsigned char bytes[4];
            if (readAttribute("system.ntfs_attrib_be", bytes, sizeof bytes) != sizeof bytes) return {};
            return dosFlagsFromBits(std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
                                    std::uint32_t{bytes[2]} << 8 | bytes[3]);
        }
        case AttributeStore::WineXattr: {
            char text[256];
            const ssize_t size = readAttribute("user.DOSATTRIB", text, sizeof text);
            return size > 0 ? dosFlagsFromWineText({text, static_cast<std::size_t>(size)}) : DosFlags{};
        }
        case AttributeStore::None:
            break;
        }
        return {};
    }

    std::unique_ptr<Folder> openSubfolder(const std::string& name) const override {
        if (!fd_.valid()) return nullptr;
        const MountPoints* below = mountPoints_ ? mountPoints_->find(name) : nullptr;
        // Only a mount point can be on another mount; it is checked before opening, as opening an automount point
        // would mount it. Without a mount table every folder might be one.
        if (!walk_->mountPoints || (below && below->mountPoint)) {
            struct statx st = {};
            const int flags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT;
            if (::statx(fd_.get(), name.c_str(), flags, STATX_TYPE | STATX_MNT_ID, &st) != 0 || !S_ISDIR(st.stx_mode) ||
                !MountKey::of(st).sameMount(walk_->mount))
                return nullptr;
        }
        UniqueFd fd(::openat(fd_.get(), name.c_str(), kFolderOpenFlags));
        if (!fd.valid()) {
            throwIfShortOfHandles(name);
            return nullptr;
        }
        return std::make_unique<LinuxFolder>(std::move(fd), walk_, below);
    }

    void letGo() override {
        if (!fd_.valid()) return;
        id_ = FolderId::of(fd_.get());
        fd_.reset();
    }

    // The ".." of the subfolder, when it is this very folder.
    bool takeBack(const Folder& subfolder) override {
        if (fd_.valid()) return true;
        const int below = static_cast<const LinuxFolder&>(subfolder).fd_.get();
        if (below < 0 || !id_) return false;
        UniqueFd parent(::openat(below, "..", kFolderOpenFlags));
        if (!parent.valid()) throwIfShortOfHandles("..");
        if (!parent.valid() || FolderId::of(parent.get()) != id_) return false;
        fd_ = std::move(parent);
        return true;
    }

private:
    ssize_t readAttribute(const char* name, void* value, std::size_t size) {
        const ssize_t read = ::fgetxattr(fd_.get(), name, value, size);
        if (read < 0 && errno == ENOTSUP) // the file system keeps no such attributes: stop asking
            walk_->attributes.store(AttributeStore::None, std::memory_order_relaxed);
        return read;
    }

    UniqueFd fd_;
    const std::shared_ptr<Walk> walk_;
    const MountPoints* const mountPoints_;
    std::optional<FolderId> id_; // while it has let go
};

// The path of an open folder as the mount table writes it.
std::optional<std::string> pathOf(int fd) {
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    std::string path(PATH_MAX, '\0');
    const ssize_t size = ::readlink(link.c_str(), path.data(), path.size());
    if (size <= 0 || static_cast<std::size_t>(size) == path.size() || path[0] != '/') return std::nullopt;
    path.resize(static_cast<std::size_t>(size));
    return path;
}

} // namespace

std::unique_ptr<FolderTree::Folder> LinuxFolderTree::open(const std::string& path) const {
    UniqueFd fd(::open(path.c_str(), kFolderOpenFlags));
    if (!fd.valid()) throwIfShortOfHandles(path);
    struct statx st = {};
    if (!fd.valid() || ::statx(fd.get(), "", AT_EMPTY_PATH, STATX_MNT_ID, &st) != 0) return nullptr;
    auto walk = std::make_shared<Walk>();
    walk->mount = MountKey::of(st);
    const FileSystemKind kind = fileSystemKindOf(fd.get());
    walk->attributes = kind.attributes;
    walk->fillsEachRead = kind.fillsEachRead;
    if (const std::optional<std::string> canonical = pathOf(fd.get()))
        walk->mountPoints = mountPointsBelow(mountInfoPath_, *canonical);
    const MountPoints* top = walk->mountPoints ? &*walk->mountPoints : nullptr;
    return std::make_unique<LinuxFolder>(std::move(fd), std::move(walk), top);
}

std::optional<std::size_t> LinuxFolderTree::foldersLeftToOpen() const {
    rlimit limit = {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
    if (limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
    // Those open now, counted in the process's own list; the listing's own descriptor is among them. Where the
    // list cannot be read, nothing is left to spare.
    std::unique_ptr<DIR, int (*)(DIR*)> fds(::opendir("/proc/self/fd"), ::closedir);
    if (!fds) return 0;
    rlim_t count = 0;
    while (const dirent* entry = ::readdir(fds.get()))
        count += entry->d_name[0] != '.';
    return count >= limit.rlim_cur ? 0 : static_cast<std::size_t>(limit.rlim_cur - count);
}

} // namespace platform
