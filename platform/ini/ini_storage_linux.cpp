#include "platform/ini/ini_storage.h"

#include "platform/files/path_parts.h"
#include "platform/files/posix_io_linux.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Every temporary file an update makes beside the file it replaces is named so.
constexpr std::string_view kTemporaryPrefix = ".kestrel-ini-";

std::string randomName() {
    static std::atomic<unsigned> counter{0};
    std::random_device seed;
    return std::string(kTemporaryPrefix) + std::to_string(seed()) + "-" + std::to_string(++counter);
}

// A file a writer holds keeps its lock until that writer has renamed or removed it; one that can be locked was
// left by a writer that died, and goes.
void removeLeftTemporaries(const std::string& folder) {
    const UniqueFd folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folderFd.valid()) return;
    DIR* dir = ::fdopendir(::dup(folderFd.get()));
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        if (!std::string_view(entry->d_name).starts_with(kTemporaryPrefix)) continue;
        const UniqueFd fd(::openat(folderFd.get(), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat st = {};
        if (fd.valid() && ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(folderFd.get(), entry->d_name, 0);
    }
    ::closedir(dir);
}

// The umask, without changing it for a moment (another thread may be creating files meanwhile).
mode_t currentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("Umask:")) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    return 077; // unknown: the narrowest
}

// A file in the folder that only its writer can read, locked by it, and without a name until it is complete where
// the file system allows (nothing is left behind by a crash then). `name` is where it is to be linked.
UniqueFd createTemporary(const std::string& folder, std::string& name) {
    UniqueFd fd(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (fd.valid()) {
        name.clear();
        ::flock(fd.get(), LOCK_EX);
        return fd;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + "/" + randomName();
        fd.reset(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd.valid()) {
            ::flock(fd.get(), LOCK_EX);
            return fd;
        }
        if (errno != EEXIST) break;
    }
    return UniqueFd();
}

// Gives the unnamed file a name in the folder.
bool linkTemporary(int fd, const std::string& folder, std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + "/" + randomName();
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
        if (errno != EEXIST) return false;
    }
    return false;
}

void syncFolder(const std::string& folder) {
    const UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid()) ::fsync(fd.get());
}

} // namespace

std::string_view newFileLineEnd() {
    return "\n";
}

StoredText readStoredText(const std::string& path, std::string& bytes) {
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) return errno == ENOENT || errno == ENOTDIR ? StoredText::Missing : StoredText::Unreadable;
    struct stat st = {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return StoredText::Unreadable;
    // Read at its size in one piece, and on past it should the file have grown meanwhile.
    bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t filled = 0;
    for (;;) {
        const ssize_t n = transferAll(bytes.size() - filled, [&](std::size_t done) {
            return ::read(fd.get(), bytes.data() + filled + done, bytes.size() - filled - done);
        });
        if (n < 0) return StoredText::Unreadable;
        filled += static_cast<std::size_t>(n);
        if (filled < bytes.size()) break;
        bytes.resize(bytes.size() * 2);
    }
    bytes.resize(filled);
    return StoredText::Read;
}

void replaceStoredText(const std::string& path, const std::string& text) {
    std::string target = path;
    struct stat link = {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        char resolved[PATH_MAX];
        if (!::realpath(path.c_str(), resolved)) throwIniWriteError(path);
        target = resolved;
    }
    const std::string folder = folderOf(target);

    struct stat old = {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    // A file that nobody may write counts as read-only, for root too: the rename below would otherwise get past it.
    if (exists && (!S_ISREG(old.st_mode) || (old.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0))
        throwIniWriteError(path);

    removeLeftTemporaries(folder);
    std::string temporary;
    UniqueFd fd = createTemporary(folder, temporary);
    if (!fd.valid()) throwIniWriteError(path);
    bool ok = transferAll(text.size(), [&](std::size_t done) {
                  return ::write(fd.get(), text.data() + done, text.size() - done);
              }) == static_cast<ssize_t>(text.size());
    if (exists) {
        // Ownership can only be kept by a privileged writer; the permissions always are.
        [[maybe_unused]] const int owned = ::fchown(fd.get(), old.st_uid, old.st_gid);
        ok = ok && ::fchmod(fd.get(), old.st_mode & 07777) == 0;
    } else {
        ok = ok && ::fchmod(fd.get(), 0666 & ~currentUmask()) == 0;
    }
    ok = ok && ::fsync(fd.get()) == 0;
    if (ok && temporary.empty()) ok = linkTemporary(fd.get(), folder, temporary);
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        if (!temporary.empty()) ::unlink(temporary.c_str());
        throwIniWriteError(path);
    }
    // The lock goes with the close, once the file has its final name.
    fd.close();
    syncFolder(folder);
}

} // namespace platform
