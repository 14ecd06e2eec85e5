#pragma once

#include <string>

namespace test_support {

// Makes a symbolic link to a folder or a file, as the system's tools would; false when none came about. Under Wine
// 8.0 none does: CreateSymbolicLinkW answers TRUE and makes nothing, and it keeps no reparse points at all, so
// tests of links skip there (Windows makes them, for an unprivileged user in developer mode).
bool makeFolderLink(const std::string& link, const std::string& target);
bool makeFileLink(const std::string& link, const std::string& target);

// Removes a link to a folder without touching what it points to.
void removeFolderLink(const std::string& link);

inline constexpr const char* kNoLinks = "Wine 8.0 makes no symbolic links or junctions; Windows does";

} // namespace test_support
