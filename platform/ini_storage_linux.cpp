#include "ini_storage.h"

#include "path_parts.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// A name no other writer picks: random, and created exclusively.
int createSibling(const std::string& target, std::string& name) {
    static std::atomic<unsigned> counter{0};
    std::random_device seed;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folderOf(target) + "/.kestrel-ini-" + std::to_string(seed()) + "-" + std::to_string(++counter);
        // 0666 lets the umask decide a new file's permissions, as a plain create would.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

StoredText readStoredText(const std::string& path, std::string& bytes) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? StoredText::Missing : StoredText::Unreadable;
    if (!S_ISREG(st.st_mode)) return StoredText::Unreadable;
    std::ifstream in(path, std::ios::binary);
    if (!in) return StoredText::Unreadable;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.bad() ? StoredText::Unreadable : StoredText::Read;
}

void replaceStoredText(const std::string& path, const std::string& text) {
    std::string target = path;
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        char resolved[PATH_MAX];
        if (!::realpath(path.c_str(), resolved)) throwIniWriteError(path);
        target = resolved;
    }

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    // A file that nobody may write counts as read-only, for root too: the rename below would otherwise get past it.
    if (exists && (!S_ISREG(old.st_mode) || (old.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0))
        throwIniWriteError(path);

    std::string sibling;
    const int fd = createSibling(target, sibling);
    if (fd < 0) throwIniWriteError(path);
    bool ok = writeAll(fd, text);
    if (ok && exists) {
        // Ownership can only be kept by a privileged writer; the permissions always are.
        [[maybe_unused]] const int owned = ::fchown(fd, old.st_uid, old.st_gid);
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(sibling.c_str(), target.c_str()) != 0) {
        ::unlink(sibling.c_str());
        throwIniWriteError(path);
    }
}

} // namespace platform
