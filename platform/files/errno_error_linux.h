#pragma once

#include "platform/errors/errors.h"

#include <string>

namespace platform {

// Maps a failed call's errno to the I/O error table's code and text. The path tells "file not found" (its folder
// exists) from "invalid file name" (a folder of it is missing).
EInOutError ioErrorFromErrno(int err, const std::string& path);

} // namespace platform
