#include "lap_settings_file.h"

#include "platform/ini_file.h"

namespace editor::lap_settings_file {
namespace {

template <class Visit> void forEachKey(Visit visit) {
    for (RaceLength length : kRaceLengths)
        for (int row = 1; row <= kTrackCount; ++row)
            visit(row, length, settingsSection(length), settingsKey(row, length));
}

} // namespace

void save(const std::string& path, const LapTable& table) {
    platform::IniFile ini(path);
    forEachKey([&](int row, RaceLength length, std::string_view section, const std::string& key) {
        ini.writeInteger(section, key, table.get(row, length));
    });
}

void load(const std::string& path, LapTable& table) {
    const platform::IniFile ini(path);
    forEachKey([&](int row, RaceLength length, std::string_view section, const std::string& key) {
        table.set(row, length, ini.readInteger(section, key, defaultLaps(length)));
    });
}

} // namespace editor::lap_settings_file
