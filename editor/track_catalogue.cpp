#include "track_catalogue.h"

#include <string>

namespace editor {
namespace {

constexpr std::array<RaceLengthInfo, 3> kLengths = {{
    {"short", 's', "short", 3, 0},
    {"medium", 'm', "medium", 8, 4},
    {"long", 'l', "long", 20, 8},
}};

// Screen order. In race.bin the records lie 36 bytes apart from 861480 in another order: Dundas, Rock Island,
// Silverdale, Sunset Mesa, Ridge Valley, Castlegreen, Dayton, Bemidji.
constexpr std::array<TrackInfo, kTrackCount> kTracks = {{
    {"Bemidji", "bemidji", "bem", 861732},
    {"Castlegreen", "heaven", "cas", 861660},
    {"Dayton", "limbo", "day", 861696},
    {"Dundas", "dundas", "dun", 861480},
    {"Ridge Valley", "hastings", "rid", 861624},
    {"Rock Island", "kenyon", "roc", 861516},
    {"Silverdale", "uptown", "sil", 861552},
    {"Sunset Mesa", "nfield", "sun", 861588},
}};

} // namespace

const RaceLengthInfo& raceLengthInfo(RaceLength length) {
    return kLengths.at(static_cast<std::size_t>(length));
}
const TrackInfo& track(int row) {
    return kTracks.at(static_cast<std::size_t>(row - 1));
}

int column(RaceLength length) {
    return static_cast<int>(length) + 1;
}
std::int32_t defaultLaps(RaceLength length) {
    return raceLengthInfo(length).defaultLaps;
}
std::string_view settingsSection(RaceLength length) {
    return raceLengthInfo(length).section;
}

std::string settingsKey(int row, RaceLength length) {
    return std::string(track(row).keyPrefix) + raceLengthInfo(length).keySuffix;
}

std::uint32_t raceOffset(int row, RaceLength length) {
    return track(row).recordOffset + raceLengthInfo(length).recordOffset;
}

int cellNumber(int row, RaceLength length) {
    return kTrackCount * (column(length) - 1) + row;
}
int rowOf(int cell) {
    return (cell - 1) % kTrackCount + 1;
}
RaceLength lengthOf(int cell) {
    return kRaceLengths.at(static_cast<std::size_t>((cell - 1) / kTrackCount));
}

} // namespace editor
