#include "editor/track_catalogue.h"

#include <gtest/gtest.h>
#include <set>

namespace editor {
namespace {

TEST(TrackCatalogueTest, IdentifiersOfSampleCells) {
    EXPECT_EQ(raceOffset(4, RaceLength::Long), 861480u + 8);
    EXPECT_EQ(raceOffset(1, RaceLength::Short), 861732u);
    EXPECT_EQ(settingsKey(7, RaceLength::Long), "sill");
    EXPECT_EQ(settingsKey(2, RaceLength::Short), "cass");
    EXPECT_EQ(cellNumber(8, RaceLength::Medium), 16);
    EXPECT_EQ(cellNumber(1, RaceLength::Long), 17);
    EXPECT_EQ(settingsSection(RaceLength::Medium), "medium");
    EXPECT_EQ(defaultLaps(RaceLength::Short), 3);
    EXPECT_EQ(defaultLaps(RaceLength::Medium), 8);
    EXPECT_EQ(defaultLaps(RaceLength::Long), 20);
}

TEST(TrackCatalogueTest, CellsAndOffsetsCoverTheRecordsExactlyOnce) {
    std::set<std::uint32_t> offsets;
    for (int n = 1; n <= kCellCount; ++n) {
        EXPECT_EQ(cellNumber(rowOf(n), lengthOf(n)), n);
        offsets.insert(raceOffset(rowOf(n), lengthOf(n)));
    }
    ASSERT_EQ(offsets.size(), 24u);
    // Eight 36-byte records from 861480; the last byte touched is the fourth of Bemidji's long count.
    for (std::uint32_t record = 0; record < 8; ++record)
        for (std::uint32_t field = 0; field < 3; ++field)
            EXPECT_TRUE(offsets.count(861480 + 36 * record + 4 * field));
    EXPECT_EQ(*offsets.rbegin() + 3, 861732u + 11);
}

} // namespace
} // namespace editor
