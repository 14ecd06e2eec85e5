#include "platform/files/path_parts.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(PathPartsWindowsTest, FolderOfAPath) {
    const struct {
        const char* path;
        const char* folder;
    } cases[] = {
        {"C:\\Games\\Kestrel\\race.bin", "C:\\Games\\Kestrel"},
        {"C:\\race.bin", "C:\\"},
        {"C:/Games/race.bin", "C:/Games"},
        {"C:race.bin", "C:"},
        {"\\race.bin", "\\"},
        {"\\\\server\\share\\race.bin", "\\\\server\\share"},
        {"race.bin", "."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(folderOf(c.path), c.folder) << c.path;
    EXPECT_EQ(kSeparator, '\\');
}

} // namespace
} // namespace platform
