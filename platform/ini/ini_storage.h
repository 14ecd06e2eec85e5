#pragma once

#include <string>
#include <string_view>

namespace platform {

// Throws EIniFileException with the text every failed INI update shows.
[[noreturn]] void throwIniWriteError(const std::string& path);

enum class StoredText { Missing, Unreadable, Read };

// Reads the whole file into bytes.
StoredText readStoredText(const std::string& path, std::string& bytes);

// How the lines of a new file end: as the system's own INI functions end them.
std::string_view newFileLineEnd();

// Puts the text in place of the file (creating it when missing) so that the file is never seen half-written: a
// new file beside it is renamed over it, with the old file's permissions. A symbolic link is followed; the file
// it points to is replaced. Throws EIniFileException with the write error for the path as given.
void replaceStoredText(const std::string& path, const std::string& text);

} // namespace platform
