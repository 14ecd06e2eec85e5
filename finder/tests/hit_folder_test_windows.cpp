#include "finder/hit_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(HitFolderWindows, LastBackslashOrColonDecides) {
    const struct {
        const char* hit;
        const char* folder;
    } cases[] = {
        {"C:\\race.bin", "C:\\"},
        {"D:\\Games\\Demo\\race.bin", "D:\\Games\\Demo"},
        {"E:\\race.bin\\race.bin", "E:\\race.bin"},
        {"D:\\Games\\Demo\\RACE.BIN", "D:\\Games\\Demo"},
        {"C:\\Games\\\\race.bin", "C:\\Games\\\\"},
        {"C:race.bin", "C:"},
        {"race.bin", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(finder::folderOfHit(c.hit), c.folder) << c.hit;
}

} // namespace
