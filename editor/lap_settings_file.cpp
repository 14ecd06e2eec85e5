#include "lap_settings_file.h"

#include "platform/ini/ini_file.h"

#include <utility>
#include <vector>

namespace editor::lap_settings_file {

void save(const std::string& path, const LapTable& table) {
    platform::IniFile ini(path);
    // The 24 counts reach the file together: a crash leaves the old set-up or the new one, never a mix.
    ini.update([&](platform::IniDocument& document) {
        for (RaceLength length : kRaceLengths) {
            std::vector<std::pair<std::string, std::string>> keys;
            for (int row = 1; row <= kTrackCount; ++row)
                keys.emplace_back(settingsKey(row, length), std::to_string(table.get(row, length)));
            document.setValues(settingsSection(length), keys);
        }
    });
}

void load(const std::string& path, LapTable& table) {
    // Cell order is the order of the save: short rows 1 to 8, then medium, then long.
    std::vector<std::string> names;
    for (int n = 1; n <= kCellCount; ++n)
        names.push_back(settingsKey(rowOf(n), lengthOf(n)));
    std::vector<platform::IniKey> keys;
    std::vector<std::int32_t> defaults;
    for (int n = 1; n <= kCellCount; ++n) {
        keys.push_back({settingsSection(lengthOf(n)), names[static_cast<std::size_t>(n - 1)]});
        defaults.push_back(defaultLaps(lengthOf(n)));
    }
    const std::vector<std::int32_t> counts = platform::IniFile(path).readIntegers(keys, defaults);
    for (int n = 1; n <= kCellCount; ++n)
        table.set(rowOf(n), lengthOf(n), counts[static_cast<std::size_t>(n - 1)]);
}

} // namespace editor::lap_settings_file
