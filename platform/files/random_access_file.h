#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// An existing file opened for reading and writing together, never created or truncated; every transfer is at
// an absolute offset. Each failure throws EInOutError with the code of the I/O error table.
class RandomAccessFile {
public:
    explicit RandomAccessFile(const std::string& path);
    ~RandomAccessFile();
    RandomAccessFile(const RandomAccessFile&) = delete;
    RandomAccessFile& operator=(const RandomAccessFile&) = delete;

    std::uint64_t size() const;
    // A plain file on a disk: not a folder, device, pipe or socket. Asked of the open handle, so it speaks of the
    // file that the transfers reach.
    bool isRegular() const;
    // Reads up to `count` bytes; fewer than asked is the read-past-end error, after the bytes that were there
    // have been copied into `data`.
    void readAt(std::uint64_t offset, void* data, std::size_t count) const;
    void writeAt(std::uint64_t offset, const void* data, std::size_t count);
    // Ends the operation; a failing close is reported. The destructor closes silently if close() was not called.
    void close();

private:
    std::string path_;
    std::intptr_t handle_ = -1; // the file descriptor, or on Windows the HANDLE; -1 once closed
};

} // namespace platform
