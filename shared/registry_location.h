#pragma once

#include <functional>
#include <optional>
#include <string>

namespace shared {

// The installation registry both programs use: kestrel.ini, section Paths, keys Data1, Data2, ...
inline constexpr const char* kRegistryFileName = "kestrel.ini";
inline constexpr const char* kPathsSection = "Paths";
std::string dataKey(int number);

// Looks up an environment variable; tests pass their own.
using Environment = std::function<std::optional<std::string>(const std::string&)>;
std::optional<std::string> processEnvironment(const std::string& name);

// The folder that holds the registry: $XDG_CONFIG_HOME/kestrel when that is an absolute path, otherwise
// $HOME/.config/kestrel.
std::string registryFolder(const Environment& env = processEnvironment);
std::string registryPath(const Environment& env = processEnvironment);

} // namespace shared
