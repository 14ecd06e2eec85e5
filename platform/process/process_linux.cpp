#include "platform/process/process.h"

#include "platform/files/path_parts.h"

#include <array>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

const char kExecutableSuffix[] = "";

std::string executableFolder() {
    std::array<char, PATH_MAX> buf{};
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return ".";
    return folderOf(std::string(buf.data(), static_cast<std::size_t>(n)));
}

bool startDetached(const std::string& path) {
    // A close-on-exec pipe tells the parent whether exec succeeded: it closes on success, and carries the
    // errno on failure. The grandchild runs in its own session, so it outlives us and nobody waits for it.
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return false;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return false;
    }
    if (child == 0) {
        ::close(pipeFds[0]);
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild != 0) {
            if (grandchild < 0) {
                const int err = errno;
                [[maybe_unused]] auto w = ::write(pipeFds[1], &err, sizeof err);
            }
            ::_exit(0);
        }
        char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
        ::execv(path.c_str(), argv);
        const int err = errno;
        [[maybe_unused]] auto w = ::write(pipeFds[1], &err, sizeof err);
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    int err = 0;
    ssize_t got;
    do {
        got = ::read(pipeFds[0], &err, sizeof err);
    } while (got < 0 && errno == EINTR);
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return got == 0;
}

} // namespace platform
