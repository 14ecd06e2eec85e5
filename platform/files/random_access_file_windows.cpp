#include "platform/files/random_access_file.h"

#include "platform/errors/io_error.h"
#include "platform/text/wide_text_windows.h"

#include <algorithm>

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX 1
#include <windows.h>

namespace platform {
namespace {

// One ReadFile or WriteFile moves at most this much; larger transfers take several.
constexpr std::size_t kMaxTransfer = 1u << 30;

HANDLE handleOf(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

// The system's own code, except that a full disk is the table's 101.
EInOutError lastIoError() {
    const DWORD code = ::GetLastError();
    if (code == ERROR_DISK_FULL || code == ERROR_HANDLE_DISK_FULL) return ioError(kDiskFull);
    return ioError(static_cast<int>(code));
}

OVERLAPPED at(std::uint64_t offset) {
    OVERLAPPED position{};
    position.Offset = static_cast<DWORD>(offset);
    position.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return position;
}

} // namespace

RandomAccessFile::RandomAccessFile(const std::string& path) : path_(path) {
    // Others may read and write the file meanwhile: the game can keep it open.
    const HANDLE file =
        ::CreateFileW(systemPath(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw lastIoError();
    handle_ = reinterpret_cast<std::intptr_t>(file);
    // Windows refuses to open a read-only file for writing; Wine run as root lets it through (it keeps the flag as
    // missing write permission), so the flag is asked here as well.
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileInformationByHandle(file, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
        ::CloseHandle(file);
        handle_ = -1;
        throw ioError(ERROR_ACCESS_DENIED);
    }
}

RandomAccessFile::~RandomAccessFile() {
    if (handle_ != -1) ::CloseHandle(handleOf(handle_));
}

std::uint64_t RandomAccessFile::size() const {
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(handleOf(handle_), &size)) throw lastIoError();
    return static_cast<std::uint64_t>(size.QuadPart);
}

bool RandomAccessFile::isRegular() const {
    const DWORD type = ::GetFileType(handleOf(handle_));
    if (type == FILE_TYPE_UNKNOWN && ::GetLastError() != NO_ERROR) throw lastIoError();
    if (type != FILE_TYPE_DISK) return false;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handleOf(handle_), &info)) throw lastIoError();
    return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

void RandomAccessFile::readAt(std::uint64_t offset, void* data, std::size_t count) const {
    auto* out = static_cast<char*>(data);
    std::size_t done = 0;
    while (done < count) {
        OVERLAPPED position = at(offset + done);
        DWORD got = 0;
        const auto chunk = static_cast<DWORD>(std::min(count - done, kMaxTransfer));
        if (!::ReadFile(handleOf(handle_), out + done, chunk, &got, &position)) {
            if (::GetLastError() == ERROR_HANDLE_EOF) throw ioError(kReadPastEnd);
            throw lastIoError();
        }
        if (got == 0) throw ioError(kReadPastEnd);
        done += got;
    }
}

void RandomAccessFile::writeAt(std::uint64_t offset, const void* data, std::size_t count) {
    const auto* in = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < count) {
        OVERLAPPED position = at(offset + done);
        DWORD put = 0;
        const auto chunk = static_cast<DWORD>(std::min(count - done, kMaxTransfer));
        if (!::WriteFile(handleOf(handle_), in + done, chunk, &put, &position)) throw lastIoError();
        if (put == 0) throw ioError(kDiskFull);
        done += put;
    }
}

void RandomAccessFile::close() {
    const HANDLE file = handleOf(handle_);
    handle_ = -1;
    if (!::CloseHandle(file)) throw lastIoError();
}

} // namespace platform
