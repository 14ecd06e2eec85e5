/*
 * Gives positioned access to an existing file through one descriptor, kept in handle_, where a
 * negative value means there is nothing to close. Reads and writes name their own offset, so they
 * neither use nor move a shared file position. Failed system calls are thrown as I/O table errors.
 */
#include "random_access_file.h"

#include "errno_error.h"
#include "io_error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

int fdOf(std::intptr_t handle) {
    return static_cast<int>(handle);
}

} // namespace

RandomAccessFile::RandomAccessFile(const std::string& path) : path_(path) {
    // Without O_CREAT a missing file is an error, and O_RDWR demands write permission even from
    // callers that only read.
    handle_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (handle_ < 0) throw ioErrorFromErrno(errno, path_);
}

RandomAccessFile::~RandomAccessFile() {
    // An error from this close is dropped; close() is the way to learn of one.
    if (handle_ >= 0) ::close(fdOf(handle_));
}

std::uint64_t RandomAccessFile::size() const {
    struct stat st {};
    if (::fstat(fdOf(handle_), &st) != 0) throw ioErrorFromErrno(errno, path_);
    return static_cast<std::uint64_t>(st.st_size);
}

bool RandomAccessFile::isRegular() const {
    struct stat st {};
    if (::fstat(fdOf(handle_), &st) != 0) throw ioErrorFromErrno(errno, path_);
    return S_ISREG(st.st_mode);
}

void RandomAccessFile::readAt(std::uint64_t offset, void* data, std::size_t count) const {
    auto* out = static_cast<char*>(data);
    std::size_t done = 0;
    while (done < count) {
        // pread may deliver less than asked: if 4 of 10 bytes at offset 100 arrive, the next round
        // asks for 6 at 104. The call fills the whole count or throws, possibly with part of the
        // buffer already written.
        const ssize_t n = ::pread(fdOf(handle_), out + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw ioErrorFromErrno(errno, path_);
        if (n == 0) throw ioError(kReadPastEnd);
        done += static_cast<std::size_t>(n);
    }
}

void RandomAccessFile::writeAt(std::uint64_t offset, const void* data, std::size_t count) {
    const auto* in = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pwrite(fdOf(handle_), in + done, count - done, static_cast<off_t>(offset + done));
        // An interrupted call wrote nothing, so the same range is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw ioErrorFromErrno(errno, path_);
        if (n == 0) throw ioError(kDiskFull);
        done += static_cast<std::size_t>(n);
    }
}

void RandomAccessFile::close() {
    const int fd = fdOf(handle_);
    // Cleared before the call so that the destructor won't close the same number again, even when
    // this throws; by then it could belong to another file.
    handle_ = -1;
    // Linux releases the descriptor even when close is interrupted, so EINTR is neither retried
    // nor reported.
    if (::close(fd) != 0 && errno != EINTR) throw ioErrorFromErrno(errno, path_);
}

} // namespace platform
