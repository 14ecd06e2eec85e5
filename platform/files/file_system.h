#pragma once

#include <optional>
#include <string>

namespace platform {

// True when a regular file is at the path, after following symbolic links; folders and special files count
// as missing.
bool fileExists(const std::string& path);
// True when a folder is at the path, after following symbolic links.
bool folderExists(const std::string& path);
// The folder at the path as the system names it: absolute, every link resolved, without a trailing separator (a
// root keeps its own); nothing when no folder is there or it cannot be reached.
std::optional<std::string> resolvedFolder(const std::string& path);

// Directory search by pattern: the path's last component may hold `*` and `?` (ASCII case ignored); every
// kind of entry matches. Gives the name (without folder) of the first match in listing order, or nothing
// when the folder cannot be read or nothing matches.
std::optional<std::string> findFirstMatch(const std::string& pattern);

} // namespace platform
