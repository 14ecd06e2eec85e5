#pragma once

#include <string>

namespace platform {

// The separator the programs put between folder names when they build a path.
#ifdef _WIN32
inline constexpr char kSeparator = '\\';
#else
inline constexpr char kSeparator = '/';
#endif

// The folder that holds the path's last component: the root for a component in the root ("/", or "C:\" on
// Windows), "." for a bare name.
std::string folderOf(const std::string& path);

// The installation folder that holds a hit of the search, as the registry records it. On Linux the path before
// its last "/", except that a "/" at the start or right after another "/" stays ("/race.bin" gives "/"). On Windows
// the last "\" or ":" decides: the text before a "\" that follows neither ":" nor "\", otherwise the text up to and
// including that character ("C:\race.bin" gives "C:\").
std::string folderOfHit(const std::string& hitPath);

} // namespace platform
