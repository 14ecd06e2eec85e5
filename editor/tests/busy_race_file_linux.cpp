#include "race_file_fixture.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace editor::testing {

BusyRaceFile::BusyRaceFile(const std::string& folder) : path_(race_data_file::pathIn(folder)) {
    // A copy of sleep, padded to the game's length, runs while the test looks at it.
    std::filesystem::copy_file("/bin/sleep", path_, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::resize_file(path_, race_data_file::kExpectedSize);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
    char arg0[] = "race.bin";
    char arg1[] = "60";
    char* const argv[] = {arg0, arg1, nullptr};
    pid_t pid = -1;
    if (::posix_spawn(&pid, path_.c_str(), nullptr, nullptr, argv, environ) == 0) pid_ = pid;
    // The file counts as busy once the program has started executing it.
    for (int i = 0; i < 200 && !busy(); ++i)
        ::usleep(5000);
}

BusyRaceFile::~BusyRaceFile() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

bool BusyRaceFile::busy() const {
    const int fd = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    return errno == ETXTBSY;
}

} // namespace editor::testing
