/*
 * Tests the fixed drive list in two ways: with made-up drives and types, where the exact result is
 * known, and against the machine that runs the tests, where only the shape of the roots and the
 * presence of C: can be checked.
 */
#include "platform/drives/fixed_drives_windows.h"

#include <gtest/gtest.h>
#include <map>

namespace platform {
namespace {

// The system's answers for removable, CD-ROM and no root at all.
constexpr unsigned kRemovable = 2;
constexpr unsigned kCdRom = 5;
constexpr unsigned kNoRoot = 1;

// Runs the filter on a map from root to type. The map iterates in key order, which gives the
// letter order that the query promises. The lambdas refer to the map, which outlives the call.
std::vector<std::string> drivesOf(const std::map<std::string, unsigned>& types) {
    return fixedDrives(DriveQueries{[&] {
                                        std::vector<std::string> roots;
                                        for (const auto& [root, type] : types)
                                            roots.push_back(root);
                                        return roots;
                                    },
                                    [&](const std::string& root) { return types.at(root); }});
}

TEST(FixedDrivesWindowsTest, OnlyFixedDrivesInLetterOrder) {
    EXPECT_EQ(drivesOf({{"A:\\", kRemovable}, {"C:\\", kFixedDriveType}, {"D:\\", kCdRom}, {"E:\\", kFixedDriveType}}),
              (std::vector<std::string>{"C:\\", "E:\\"}));
    // With no fixed drive among the roots, or no roots at all, the list is empty.
    EXPECT_EQ(drivesOf({{"A:\\", kRemovable}, {"D:\\", kCdRom}, {"Q:\\", kNoRoot}}), std::vector<std::string>{});
    EXPECT_EQ(drivesOf({}), std::vector<std::string>{});
}

TEST(FixedDrivesWindowsTest, TheSystemsListHoldsDriveRoots) {
    const std::vector<std::string> drives = fixedDrives();
    // Stops the test here, as the loop would pass on an empty list without checking anything.
    ASSERT_FALSE(drives.empty());
    for (const std::string& root : drives) {
        ASSERT_EQ(root.size(), 3u);
        EXPECT_TRUE(root[0] >= 'A' && root[0] <= 'Z' && root.substr(1) == ":\\") << root;
    }
    // Expects the machine to have C: as a fixed drive.
    EXPECT_NE(std::find(drives.begin(), drives.end(), "C:\\"), drives.end());
}

} // namespace
} // namespace platform
