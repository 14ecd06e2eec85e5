#include "platform/files/errno_error_linux.h"

#include "platform/errors/io_error.h"
#include "platform/files/path_parts.h"

#include <cerrno>
#include <sys/stat.h>

namespace platform {
namespace {

bool parentFolderExists(const std::string& path) {
    struct stat st = {};
    return ::stat(folderOf(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

EInOutError ioErrorFromErrno(int err, const std::string& path) {
    switch (err) {
    case ENOENT:
        return ioError(parentFolderExists(path) ? 2 : 3);
    case ENOTDIR:
    case ENAMETOOLONG:
        return ioError(3);
    case EMFILE:
    case ENFILE:
        return ioError(kTooManyOpenFiles);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return ioError(5);
    case ENOSPC:
    case EDQUOT:
        return ioError(kDiskFull);
    default:
        // The text is fixed here, from the errno itself, so EIO reads "I/O-Fehler 5".
        return {err, "I/O-Fehler " + std::to_string(err)};
    }
}

} // namespace platform
