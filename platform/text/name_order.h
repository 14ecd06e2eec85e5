#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// The order in which folder listings deliver names: ASCII letters folded, then bytewise, as an NTFS folder lists
// its entries. Makes walks and first matches the same on every run.
bool nameLess(std::string_view a, std::string_view b);

// Names compared without regard to ASCII letter case.
bool sameNameIgnoringCase(std::string_view a, std::string_view b);
// A hash of the name that is the same for names that sameNameIgnoringCase finds the same.
std::size_t nameHashIgnoringCase(std::string_view name);

// Wildcard match of a name against a pattern of `*` (any run) and `?` (one character), ignoring ASCII case.
bool matchesPattern(std::string_view name, std::string_view pattern);

} // namespace platform
