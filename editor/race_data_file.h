#pragma once

#include "lap_table.h"

#include <cstdint>
#include <string>

namespace editor {

// The game's race.bin: patched in place, never rewritten. Each operation opens the existing file for reading
// and writing, works at absolute offsets and closes it; failures throw platform::EInOutError and roll nothing back.
namespace race_data_file {

inline constexpr std::uint64_t kExpectedSize = 1314816;
inline constexpr std::uint64_t kMirrorSettingOffset = 388020;
inline constexpr std::uint8_t kMirrorDefault = 2;
inline constexpr std::uint8_t kMirrorInNearChase = 4;

// The race file of an installation folder.
std::string pathIn(const std::string& installationPath);

std::uint64_t fileSize(const std::string& path);
void readLapTable(const std::string& path, LapTable& table);
// The patches write only into the game's file: a plain file of kExpectedSize bytes, checked on the opened handle
// right before the write. Anything else (a file cut short or grown since start-up, a device, a pipe, a folder)
// gives false and nothing is written.
[[nodiscard]] bool writeLapTable(const std::string& path, const LapTable& table);
[[nodiscard]] bool writeMirrorSetting(const std::string& path, std::uint8_t value);

} // namespace race_data_file
} // namespace editor
