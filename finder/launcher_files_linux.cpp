#include "launcher_files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace finder {

std::optional<std::string> readLauncherFile(const std::string& path) {
    // Not blocking: a pipe in a file's place must not hold the search up.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> text;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<std::size_t>(info.st_size) <= kMaxLauncherFileBytes) {
        text = readAllOf(static_cast<std::size_t>(info.st_size), [fd](char* into, std::size_t room) {
            for (;;) {
                const ssize_t n = ::read(fd, into, room);
                if (n >= 0 || errno != EINTR) return n > 0 ? static_cast<std::size_t>(n) : 0;
            }
        });
    }
    ::close(fd);
    return text;
}

} // namespace finder
