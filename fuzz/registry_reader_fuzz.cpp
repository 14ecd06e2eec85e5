// The editor's registry reading against the rules: at most 26 folders, none empty, none longer than 1023 bytes,
// each the value that a reading of its key alone gives, and the list ending where such a reading finds nothing.
#include "editor/installation_registry.h"
#include "fuzz_check.h"
#include "platform/ini_file.h"
#include "shared/registry_location.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// The leg gives each run a folder of its own, removed afterwards.
std::string temporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = temporaryFolder() + "/kestrel-fuzz-registry-" + std::to_string(::getpid()) + ".ini";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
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
