#include "installation_registry.h"

#include "platform/ini/ini_file.h"
#include "shared/registry_location.h"

namespace editor {

std::vector<std::string> readInstallations(const std::string& registryPath) {
    constexpr std::size_t kValueBuffer = 1024;
    std::vector<std::string> names;
    std::vector<platform::IniKey> keys;
    for (int n = 1; n <= kMaxInstallations; ++n)
        names.push_back(shared::dataKey(n));
    for (const std::string& name : names)
        keys.push_back({shared::kPathsSection, name});
    // All 26 in one reading of the file, which a hostile registry may make large.
    std::vector<std::string> installations;
    for (auto& value : platform::readProfileStrings(registryPath, keys, kValueBuffer)) {
        if (!value || value->empty()) break;
        installations.push_back(std::move(*value));
    }
    return installations;
}

} // namespace editor
