#pragma once

#include "errors.h"

#include <string>

namespace platform {

// Codes of the I/O error table that are not system error numbers.
inline constexpr int kReadPastEnd = 100;
inline constexpr int kDiskFull = 101;

// The error for a code of the table, with its text.
EInOutError ioError(int code);

// Maps a failed call's errno to the table's code and text. The path tells "file not found" (its folder exists)
// from "invalid file name" (a folder of it is missing).
EInOutError ioErrorFromErrno(int err, const std::string& path);

} // namespace platform
