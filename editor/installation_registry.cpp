#include "installation_registry.h"

#include "platform/ini_file.h"
#include "shared/registry_location.h"

namespace editor {

std::vector<std::string> readInstallations(const std::string& registryPath) {
    constexpr std::size_t kValueBuffer = 1024;
    std::vector<std::string> installations;
    for (int n = 1; n <= kMaxInstallations; ++n) {
        auto value =
            platform::readProfileString(registryPath, shared::kPathsSection, shared::dataKey(n), "", kValueBuffer);
        if (value.empty()) break;
        installations.push_back(std::move(value));
    }
    return installations;
}

} // namespace editor
