#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace finder {

// A folder as a launcher's file or registry entry names it, in the form gamePlaces gives: absolute, with the
// system's separators, without a trailing one (a root keeps its own). Linux: `~` and `~/...` stand for `home`.
// Windows: `/` counts as `\`, and quotes around the whole path go. Nothing for a text that names no absolute
// folder: empty, relative, or holding a NUL.
std::optional<std::string> absolutePlace(std::string_view text, const std::string& home);

// A path below a folder; `relative` separates its names with `/`.
std::string joinPlace(const std::string& folder, std::string_view relative);

} // namespace finder
