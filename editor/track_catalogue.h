#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace editor {

// The three race lengths, always in this order; they are the grid's columns 1 to 3.
enum class RaceLength { Short, Medium, Long };
inline constexpr std::array<RaceLength, 3> kRaceLengths = {RaceLength::Short, RaceLength::Medium, RaceLength::Long};
inline constexpr int kTrackCount = 8;
inline constexpr int kCellCount = kTrackCount * 3;

struct RaceLengthInfo {
    std::string_view section; // section of the lap settings files
    char keySuffix;
    std::string_view heading;
    std::int32_t defaultLaps;
    std::uint32_t recordOffset; // inside a track's lap record
};

struct TrackInfo {
    std::string_view caption;      // shown until a track file gives a display name
    std::string_view internalName; // the game's name, the prefix of its track files
    std::string_view keyPrefix;
    std::uint32_t recordOffset; // of the track's lap record in race.bin
};

const RaceLengthInfo& raceLengthInfo(RaceLength length);
// Rows 1 to 8 in screen order.
const TrackInfo& track(int row);

int column(RaceLength length); // 1 to 3
std::int32_t defaultLaps(RaceLength length);
std::string_view settingsSection(RaceLength length);
std::string settingsKey(int row, RaceLength length);
std::uint32_t raceOffset(int row, RaceLength length);

// Cell n of row r and length c: n = 8 * (c - 1) + r, so cells 1-8 are the short column.
int cellNumber(int row, RaceLength length);
int rowOf(int cell);
RaceLength lengthOf(int cell);

} // namespace editor
