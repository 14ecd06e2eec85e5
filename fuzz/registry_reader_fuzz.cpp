// The editor's registry reading against the rules: at most 26 folders, none empty, none longer than 1023 bytes,
// each the value that a reading of its key alone gives, and the list ending where such a reading finds nothing.
#include "editor/installation_registry.h"
#include "fuzz_check.h"
#include "fuzz_file.h"
#include "platform/ini/ini_file.h"
#include "shared/registry_location.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = inputAsFile("registry", data, size);
    const auto folders = editor::readInstallations(path);
    FUZZ_CHECK(folders.size() <= 26);
    for (std::size_t i = 0; i < folders.size(); ++i) {
        FUZZ_CHECK(!folders[i].empty() && folders[i].size() <= 1023);
        const std::string key = shared::dataKey(static_cast<int>(i + 1));
        FUZZ_CHECK(platform::readProfileString(path, shared::kPathsSection, key, "", 1024) == folders[i]);
    }
    if (folders.size() < 26) {
        const std::string next = shared::dataKey(static_cast<int>(folders.size() + 1));
        FUZZ_CHECK(platform::readProfileString(path, shared::kPathsSection, next, "", 1024).empty());
    }
    return 0;
}
