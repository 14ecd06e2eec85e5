#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace finder {

// The library folders that libraryfolders.vdf names, in its order: in the form of today ("libraryfolders" { "0" {
// "path" "..." } }) and in the older one ("LibraryFolders" { "1" "..." }), keys in any letter case.
std::vector<std::string> libraryFoldersIn(std::string_view vdfText);

// Far more than anyone keeps; a file that names more is not Steam's own, and the walk finds the rest.
inline constexpr std::size_t kMaxSteamLibraries = 256;

// The Steam libraries a Steam folder knows of: the folder itself, then those its libraryfolders.vdf names (the copy
// in steamapps/ and the one in config/), each absolute path once, in order, at most kMaxSteamLibraries.
std::vector<std::string> steamLibraries(const std::string& steamFolder, const std::string& home);

} // namespace finder
