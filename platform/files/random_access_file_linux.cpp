#include "platform/files/random_access_file.h"

#include "platform/errors/io_error.h"
#include "platform/files/errno_error_linux.h"
#include "platform/files/posix_io_linux.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace platform {
namespace {

struct stat statusOf(int fd, const std::string& path) {
    struct stat st = {};
    if (::fstat(fd, &st) != 0) throw ioErrorFromErrno(errno, path);
    return st;
}

int fdOf(std::intptr_t handle) {
    return static_cast<int>(handle);
}

} // namespace

RandomAccessFile::RandomAccessFile(const std::string& path) : path_(path) {
    // Non-blocking, so that a pipe put in the file's place cannot hold the window at the open.
    handle_ = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (handle_ < 0) throw ioErrorFromErrno(errno, path_);
}

RandomAccessFile::~RandomAccessFile() {
    if (handle_ >= 0) ::close(fdOf(handle_));
}

std::uint64_t RandomAccessFile::size() const {
    return static_cast<std::uint64_t>(statusOf(fdOf(handle_), path_).st_size);
}

bool RandomAccessFile::isRegular() const {
    return S_ISREG(statusOf(fdOf(handle_), path_).st_mode);
}

void RandomAccessFile::readAt(std::uint64_t offset, void* data, std::size_t count) const {
    auto* out = static_cast<char*>(data);
    const ssize_t n = transferAll(count, [&](std::size_t done) {
        return ::pread(fdOf(handle_), out + done, count - done, static_cast<off_t>(offset + done));
    });
    if (n < 0) throw ioErrorFromErrno(errno, path_);
    if (static_cast<std::size_t>(n) < count) throw ioError(kReadPastEnd);
}

void RandomAccessFile::writeAt(std::uint64_t offset, const void* data, std::size_t count) {
    const auto* in = static_cast<const char*>(data);
    const ssize_t n = transferAll(count, [&](std::size_t done) {
        return ::pwrite(fdOf(handle_), in + done, count - done, static_cast<off_t>(offset + done));
    });
    if (n < 0) throw ioErrorFromErrno(errno, path_);
    if (static_cast<std::size_t>(n) < count) throw ioError(kDiskFull);
}

void RandomAccessFile::close() {
    const int fd = fdOf(handle_);
    handle_ = -1;
    if (::close(fd) != 0 && errno != EINTR) throw ioErrorFromErrno(errno, path_);
}

} // namespace platform
