#include "platform/files/folder_tree_linux.h"

#include "platform/files/posix_io_linux.h"
#include "platform/text/name_order.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <linux/msdos_fs.h>
#include <memory>
#include <optional>
#include <sys/ioctl.h>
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
// Folders a walk keeps open at once. Deeper than this, a folder gives its descriptor back while the walk is below
// it and gets it again through ".." of the subfolder it came back from: the walk then needs no more descriptors
// however deep the tree is, whatever the process's limit.
constexpr int kOpenFoldersKept = 32;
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

    static FolderId of(const struct statx& st) {
        return {std::uint64_t{st.stx_dev_major} << 32 | st.stx_dev_minor, st.stx_ino};
    }
    static FolderId of(const struct stat& st) {
        return {std::uint64_t{major(st.st_dev)} << 32 | minor(st.st_dev), st.st_ino};
    }
};

enum class AttributeStore { FatIoctl, NtfsXattr, WineXattr, None };

AttributeStore attributeStoreOf(int fd) {
    struct statfs fs = {};
    if (::fstatfs(fd, &fs) != 0) return AttributeStore::None;
    switch (static_cast<long>(fs.f_type)) {
    case MSDOS_SUPER_MAGIC:
    case kExfatMagic:
        return AttributeStore::FatIoctl;
    case kNtfs3Magic:
    case kNtfsMagic:
    case kFuseMagic: // ntfs-3g; other FUSE file systems answer that the attribute is missing
        return AttributeStore::NtfsXattr;
    default:
        return AttributeStore::WineXattr;
    }
}

// What the folders of one walk share: the mount it stays on, where the file system keeps DOS attributes, and
// one listing buffer (a folder is listed completely before the walk goes below it).
struct Walk {
    Walk(MountKey m, AttributeStore a) : mount(m), attributes(a) {}
    const MountKey mount;
    AttributeStore attributes;
    const std::unique_ptr<char[]> buffer = std::make_unique<char[]>(kListingBufferSize);
    int openFolders = 0;
    // A parent's descriptor, opened through ".." by the subfolder that closed last, and whose folder it is.
    UniqueFd handedBack;
    FolderId handedBackId;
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

class LinuxFolder final : public FolderTree::Folder {
public:
    LinuxFolder(UniqueFd fd, FolderId id, std::shared_ptr<Walk> walk)
        : fd_(std::move(fd)), id_(id), walk_(std::move(walk)) {
        ++walk_->openFolders;
    }
    ~LinuxFolder() override {
        // Below the budget, or the parent never gave its descriptor away: nothing to hand back.
        if (parentClosed_ && reopened()) {
            walk_->handedBack = UniqueFd(::openat(fd_.get(), "..", kFolderOpenFlags));
            walk_->handedBackId = parentId_;
        }
        if (fd_.valid()) --walk_->openFolders;
    }

    std::vector<FolderEntry> list(const EntryFilter& keep) override {
        std::vector<FolderEntry> kept;
        if (!reopened()) return kept;
        char* const buffer = walk_->buffer.get();
        for (;;) {
            const ssize_t filled = ::getdents64(fd_.get(), buffer, kListingBufferSize);
            if (filled <= 0) break;
            for (ssize_t offset = 0; offset < filled;) {
                const auto* entry = reinterpret_cast<const dirent64*>(buffer + offset);
                offset += entry->d_reclen;
                const std::string_view name = entry->d_name;
                if (name == "." || name == "..") continue;
                const std::optional<EntryKind> kind = kindOf(fd_.get(), *entry);
                if (kind && keep(name, *kind)) kept.push_back({std::string(name), *kind});
            }
        }
        std::sort(kept.begin(), kept.end(),
                  [](const FolderEntry& a, const FolderEntry& b) { return nameLess(a.name, b.name); });
        return kept;
    }

    DosFlags flags() override {
        if (!reopened()) return {};
        switch (walk_->attributes) {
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

    std::unique_ptr<Folder> openSubfolder(const std::string& name) override {
        if (!reopened()) return nullptr;
        // Checked before opening: opening an automount point would mount it.
        struct statx st = {};
        const int flags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT;
        const bool folderOnTheMount =
            ::statx(fd_.get(), name.c_str(), flags, STATX_TYPE | STATX_INO | STATX_MNT_ID, &st) == 0 &&
            S_ISDIR(st.stx_mode) && MountKey::of(st).sameMount(walk_->mount);
        if (!folderOnTheMount) return nullptr;
        UniqueFd fd(::openat(fd_.get(), name.c_str(), kFolderOpenFlags));
        if (!fd.valid()) return nullptr;
        auto subfolder = std::make_unique<LinuxFolder>(std::move(fd), FolderId::of(st), walk_);
        if (walk_->openFolders > kOpenFoldersKept) {
            fd_.reset();
            --walk_->openFolders;
            subfolder->parentClosed_ = true;
            subfolder->parentId_ = id_;
        }
        return subfolder;
    }

private:
    // Takes back the descriptor given away for a subfolder: the one the subfolder opened through "..", when it
    // is this very folder. A folder moved away meanwhile ends its part of the walk, as a failed listing would.
    bool reopened() {
        if (fd_.valid()) return true;
        if (!walk_->handedBack.valid() || !(walk_->handedBackId == id_)) return false;
        struct stat st = {};
        if (::fstat(walk_->handedBack.get(), &st) != 0 || !(FolderId::of(st) == id_)) return false;
        fd_ = std::move(walk_->handedBack);
        ++walk_->openFolders;
        return true;
    }

    ssize_t readAttribute(const char* name, void* value, std::size_t size) {
        const ssize_t read = ::fgetxattr(fd_.get(), name, value, size);
        if (read < 0 && errno == ENOTSUP)
            walk_->attributes = AttributeStore::None; // the file system keeps no such attributes: stop asking
        return read;
    }

    UniqueFd fd_;
    const FolderId id_;
    std::shared_ptr<Walk> walk_;
    bool parentClosed_ = false;
    FolderId parentId_;
};

} // namespace

std::unique_ptr<FolderTree::Folder> LinuxFolderTree::open(const std::string& path) const {
    UniqueFd fd(::open(path.c_str(), kFolderOpenFlags));
    struct statx st = {};
    if (!fd.valid() || ::statx(fd.get(), "", AT_EMPTY_PATH, STATX_INO | STATX_MNT_ID, &st) != 0) return nullptr;
    auto walk = std::make_shared<Walk>(MountKey::of(st), attributeStoreOf(fd.get()));
    return std::make_unique<LinuxFolder>(std::move(fd), FolderId::of(st), std::move(walk));
}

} // namespace platform
