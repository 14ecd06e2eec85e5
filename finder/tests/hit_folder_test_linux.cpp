#include "finder/hit_folder.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* hit;
    const char* folder;
};

TEST(HitFolder, KeepsOnlyASlashThatWouldOtherwiseLeaveNothingOrAnotherSlash) {
    const Case cases[] = {
        {"/race.bin", "/"},
        {"/games/demo/race.bin", "/games/demo"},
        {"/x/race.bin/race.bin", "/x/race.bin"},
        {"/home/u/.wine/drive_c/Kestrel/RACE.BIN", "/home/u/.wine/drive_c/Kestrel"},
        {"/mnt//race.bin", "/mnt//"},
        {"/mnt/win/a b/race.bin", "/mnt/win/a b"},
        {"race.bin", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hit);
        EXPECT_EQ(finder::folderOfHit(c.hit), c.folder);
    }
}

} // namespace
