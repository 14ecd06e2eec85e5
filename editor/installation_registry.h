#pragma once

#include <string>
#include <vector>

namespace editor {

inline constexpr int kMaxInstallations = 26;

// The installation folders listed in the registry, Data1 first: at most 26, each cut to 1023 characters, and the
// first missing or empty value ends the list.
std::vector<std::string> readInstallations(const std::string& registryPath);

} // namespace editor
