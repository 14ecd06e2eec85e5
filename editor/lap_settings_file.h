#pragma once

#include "lap_table.h"

#include <string>

namespace editor {

// Lap settings files: INI files with sections short, medium and long, one key per track (prefix + suffix).
namespace lap_settings_file {

// Writes the 24 counts, short rows 1 to 8 first; other sections and keys of the file stay as they are.
void save(const std::string& path, const LapTable& table);
// Reads the 24 counts in the same order into the table; a missing or bad value gives its length's default.
void load(const std::string& path, LapTable& table);

} // namespace lap_settings_file
} // namespace editor
