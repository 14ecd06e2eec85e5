// Loading a lap settings file against the rules: each count is what reading its own key alone gives, with its
// length's default, and a count whose key is missing is that default.
#include "editor/lap_settings_file.h"
#include "fuzz_check.h"
#include "fuzz_file.h"
#include "platform/ini/ini_file.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace editor;
    const std::string path = inputAsFile("settings", data, size);
    LapTable table;
    lap_settings_file::load(path, table);
    const platform::IniFile ini(path);
    for (int n = 1; n <= kCellCount; ++n) {
        const RaceLength length = lengthOf(n);
        const std::string key = settingsKey(rowOf(n), length);
        FUZZ_CHECK(table.cell(n) == ini.readInteger(settingsSection(length), key, defaultLaps(length)));
        if (ini.readString(settingsSection(length), key, "").empty()) FUZZ_CHECK(table.cell(n) == defaultLaps(length));
    }
    return 0;
}
