#pragma once

#include <functional>
#include <optional>
#include <string>

namespace shared {

// The installation registry both programs use: kestrel.ini, section Paths, keys Data1, Data2, ...
inline constexpr const char* kRegistryFileName = "kestrel.ini";
inline constexpr const char* kPathsSection = "Paths";
std::string dataKey(int number);

// Looks up what the registry's place depends on, by name; tests pass their own. The process's own answers
// environment variables, and on Windows kRoamingAppData as well.
using Environment = std::function<std::optional<std::string>(const std::string&)>;
std::optional<std::string> processEnvironment(const std::string& name);

// The name under which an Environment answers the user's roaming application-data folder on Windows. The
// process's own asks the system for the known folder, not a variable.
inline constexpr const char* kRoamingAppData = "FOLDERID_RoamingAppData";

// The folder that holds the registry. Linux: $XDG_CONFIG_HOME/kestrel when that is an absolute path, otherwise
// $HOME/.config/kestrel. Windows: the roaming application-data folder + \Kestrel (a standard user may not write
// into the Windows directory).
std::string registryFolder(const Environment& env = processEnvironment);
std::string registryPath(const Environment& env = processEnvironment);

} // namespace shared
