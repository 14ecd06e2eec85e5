#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace finder {

// No launcher's file that names game folders comes near this; a bigger one is not theirs, and is not read.
inline constexpr std::size_t kMaxLauncherFileBytes = 1 << 20;
// The files read from one folder of a launcher's game configurations, at most.
inline constexpr std::size_t kMaxLauncherFilesPerFolder = 4096;

// The bytes of a launcher's file, or nothing when it is missing, not a regular file (after links), unreadable or
// bigger than kMaxLauncherFileBytes. Never waits on a pipe.
std::optional<std::string> readLauncherFile(const std::string& path);

// The bytes of a file that held `size` bytes when it was looked at, read with `readSome` (how many bytes one read
// gave; 0 at the end or on a failure); nothing when it has grown meanwhile. Both systems' readLauncherFile read
// through it.
std::optional<std::string> readAllOf(std::size_t size, const std::function<std::size_t(char*, std::size_t)>& readSome);

// The paths of the files (or links) in a folder whose names end in `suffix`, in listing order, at most
// kMaxLauncherFilesPerFolder; nothing for a folder that cannot be listed.
std::vector<std::string> launcherFilesIn(const std::string& folder, std::string_view suffix);

// The names of a folder's subfolders and links, in listing order.
std::vector<std::string> subfoldersOf(const std::string& folder);

} // namespace finder
