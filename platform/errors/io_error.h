#pragma once

#include "platform/errors/errors.h"

#include <string>

namespace platform {

// "Zu viele Dateien geöffnet": the process has no handle left to open one more file or folder.
inline constexpr int kTooManyOpenFiles = 4;

// Codes of the I/O error table that are not system error numbers.
inline constexpr int kReadPastEnd = 100;
inline constexpr int kDiskFull = 101;

// The error for a code of the table, with its text; any code the table does not name reads "I/O-Fehler N".
EInOutError ioError(int code);

} // namespace platform
