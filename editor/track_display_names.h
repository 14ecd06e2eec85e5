#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace editor {

// The caption a track file's name gives: its extension text removed where it first occurs, then as many
// characters as the internal name and "_AS_" have, cut from the front by count.
std::string displayNameFromTrackFile(std::string fileName, std::string_view internalName);

// The caption from the first track file of the track in the installation folder, if there is one.
std::optional<std::string> findTrackDisplayName(const std::string& installationPath, std::string_view internalName);

} // namespace editor
