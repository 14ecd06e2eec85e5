#include "platform/drives/mount_table_linux.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(MountTableTest, ReadsTheFieldsAroundTheOptionalOnes) {
    const auto mounts = parseMountInfo(
        "27 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw,discard\n"
        "61 27 0:44 /@home /home rw,relatime shared:30 master:2 propagate_from:2 - btrfs /dev/nvme0n1p3 rw,ssd\n"
        "62 27 8:17 / /mnt/no\\040name\\011tab rw - ntfs3 /dev/sdb1 rw\n"
        "63 27 0:50 / /srv/mnt\\134point rw - nfs4 server:/export\\040share rw\n"
        "64 27 0:51 / /run/empty rw - tmpfs  rw,size=4k");
    ASSERT_EQ(mounts.size(), 5u);

    EXPECT_EQ(mounts[0].id, 27);
    EXPECT_EQ(mounts[0].parentId, 1);
    EXPECT_EQ(mounts[0].major, 254u);
    EXPECT_EQ(mounts[0].minor, 0u);
    EXPECT_EQ(mounts[0].root, "/");
    EXPECT_EQ(mounts[0].mountPoint, "/");
    EXPECT_EQ(mounts[0].fsType, "ext4");
    EXPECT_EQ(mounts[0].source, "/dev/vda");

    EXPECT_EQ(mounts[1].root, "/@home");
    EXPECT_EQ(mounts[1].mountPoint, "/home");
    EXPECT_EQ(mounts[1].fsType, "btrfs");
    EXPECT_EQ(mounts[1].source, "/dev/nvme0n1p3");
    EXPECT_EQ(mounts[1].major, 0u);
    EXPECT_EQ(mounts[1].minor, 44u);

    EXPECT_EQ(mounts[2].mountPoint, "/mnt/no name\ttab");
    EXPECT_EQ(mounts[3].mountPoint, "/srv/mnt\\point");
    EXPECT_EQ(mounts[3].source, "server:/export share");
    EXPECT_EQ(mounts[4].fsType, "tmpfs") << "an empty source keeps the fields after it in place";
    EXPECT_EQ(mounts[4].source, "");
}

TEST(MountTableTest, PassesOverLinesOfAnotherShape) {
    const auto mounts = parseMountInfo("\n"
                                       "garbage\n"
                                       "27 1 254:0 / / rw - ext4\n"                 // no source
                                       "28 1 254 / /a rw - ext4 /dev/a rw\n"        // no minor
                                       "x 1 8:1 / /b rw - ext4 /dev/b rw\n"         // no id
                                       "29 1 8:2 / /c rw shared:1 ext4 /dev/c rw\n" // no separator
                                       "30 1 8:3 / /d rw - ext4 /dev/d rw");
    ASSERT_EQ(mounts.size(), 1u);
    EXPECT_EQ(mounts[0].mountPoint, "/d");
}

TEST(MountTableTest, UnescapesOnlyThreeDigitOctalBytes) {
    const struct {
        const char* field;
        std::string text;
    } cases[] = {
        {"a\\040b", "a b"},    {"\\011\\012\\134", "\t\n\\"},
        {"\\134040", "\\040"}, {"a\\04", "a\\04"},
        {"a\\", "a\\"},        {"\\089", "\\089"},
        {"\\400", "\\400"},    {"\\377", "\xff"},
        {"plain", "plain"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(unescapeMountField(c.field), c.text);
    }
}

} // namespace
} // namespace platform
