#include "registry_location.h"

#include <cstdlib>

namespace shared {

std::optional<std::string> processEnvironment(const std::string& name) {
    if (const char* v = std::getenv(name.c_str())) return std::string(v);
    return std::nullopt;
}

std::string registryFolder(const Environment& env) {
    const auto xdg = env("XDG_CONFIG_HOME");
    if (xdg && !xdg->empty() && xdg->front() == '/') return *xdg + "/kestrel";
    return env("HOME").value_or("") + "/.config/kestrel";
}

std::string registryPath(const Environment& env) {
    return registryFolder(env) + "/" + kRegistryFileName;
}

} // namespace shared
