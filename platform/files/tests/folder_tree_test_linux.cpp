#include "platform/files/folder_tree_linux.h"
#include "test_support/temp_dir.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<FolderTree::Folder> openReal(const std::string& path) {
    return LinuxFolderTree().open(path);
}

std::vector<std::string> names(const std::vector<FolderEntry>& entries) {
    std::vector<std::string> result;
    for (const FolderEntry& e : entries)
        result.push_back(e.name);
    return result;
}

TEST(LinuxFolderTreeTest, OffersEachEntryOnceWithItsKindAndKeepsTheChosenOnesInNameOrder) {
    test_support::TempDir dir;
    for (const char* name : {"b", "B", "a_", "_", "\xc3\xa9t\xc3\xa9", "skip-me"})
        test_support::writeFile(dir.file(name), "");
    for (const char* name : {"A", "ab", "1"})
        fs::create_directory(dir.file(name));
    fs::create_directory_symlink("ab", dir.file("Link to folder"));
    fs::create_symlink("b", dir.file("link to file"));
    fs::create_symlink("missing", dir.file("dangling"));
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);

    std::map<std::string, EntryKind> offered;
    int offers = 0;
    const auto folder = openReal(dir.path());
    ASSERT_TRUE(folder);
    const std::vector<FolderEntry> kept = folder->list(
        [&](std::string_view name, EntryKind kind) {
            ++offers;
            offered[std::string(name)] = kind;
            return name != "skip-me";
        },
        {});

    const std::map<std::string, EntryKind> expected = {{"b", EntryKind::File},
                                                       {"B", EntryKind::File},
                                                       {"a_", EntryKind::File},
                                                       {"_", EntryKind::File},
                                                       {"\xc3\xa9t\xc3\xa9", EntryKind::File},
                                                       {"skip-me", EntryKind::File},
                                                       {"A", EntryKind::Folder},
                                                       {"ab", EntryKind::Folder},
                                                       {"1", EntryKind::Folder},
                                                       {"Link to folder", EntryKind::Link},
                                                       {"link to file", EntryKind::Link},
                                                       {"dangling", EntryKind::Link},
                                                       {"fifo", EntryKind::Other}};
    EXPECT_EQ(offered, expected);
    EXPECT_EQ(offers, static_cast<int>(expected.size()));
    EXPECT_EQ(names(kept), (std::vector<std::string>{"1", "A", "ab", "a_", "B", "b", "dangling", "fifo", "link to file",
                                                     "Link to folder", "_", "\xc3\xa9t\xc3\xa9"}));
    for (const FolderEntry& e : kept)
        EXPECT_EQ(e.kind, expected.at(e.name)) << e.name;
}

// A stop is asked between the reads of a listing, and ends it with what it read.
TEST(LinuxFolderTreeTest, ListsAFolderLargerThanOneReadOfEntriesUnlessAStopComesBetweenTheReads) {
    test_support::TempDir dir;
    std::vector<std::string> created;
    for (int i = 0; i < 3000; ++i) {
        // 3000 names of 40 bytes and more fill several 64 KiB reads.
        created.push_back("entry-" + std::to_string(1000000 + i * 7 % 3000) + "-padding-padding-padding");
        test_support::writeFile(dir.file(created.back()), "");
    }
    std::sort(created.begin(), created.end());
    const auto all = [](std::string_view, EntryKind) { return true; };
    const auto folder = openReal(dir.path());
    ASSERT_TRUE(folder);
    int asked = 0;
    EXPECT_EQ(names(folder->list(all, [&asked] { return ++asked == 0; })), created);
    EXPECT_GT(asked, 0);

    const auto stopped = openReal(dir.path());
    ASSERT_TRUE(stopped);
    asked = 0;
    const std::vector<FolderEntry> firstRead = stopped->list(all, [&asked] { return ++asked > 0; });
    EXPECT_EQ(asked, 1);
    EXPECT_GT(firstRead.size(), 0u);
    EXPECT_LT(firstRead.size(), created.size());
}

TEST(LinuxFolderTreeTest, OpensOnlyRealFoldersAndNoLinkToOne) {
    test_support::TempDir dir;
    fs::create_directory(dir.file("folder"));
    test_support::writeFile(dir.file("file"), "");
    fs::create_directory_symlink("folder", dir.file("link"));

    EXPECT_TRUE(openReal(dir.file("folder")));
    EXPECT_FALSE(openReal(dir.file("link")));
    EXPECT_FALSE(openReal(dir.file("file")));
    EXPECT_FALSE(openReal(dir.file("missing")));

    const auto top = openReal(dir.path());
    ASSERT_TRUE(top);
    EXPECT_TRUE(top->openSubfolder("folder"));
    for (const char* name : {"link", "file", "missing", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(top->openSubfolder(name));
    }
}

std::uint64_t mountIdOf(const char* path) {
    struct statx st = {};
    if (::statx(AT_FDCWD, path, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_MNT_ID, &st) != 0 ||
        !(st.stx_mask & STATX_MNT_ID))
        return 0;
    return st.stx_mnt_id;
}

TEST(LinuxFolderTreeTest, StaysOnTheMountWhereTheWalkBegan) {
    // /proc is a mount of its own on every Linux system; opening it lists nothing of the machine's drives. The
    // tree asks where the mount table has a mount point, and everywhere when it has no table.
    ASSERT_NE(mountIdOf("/proc"), mountIdOf("/"));
    for (const char* mountInfo : {"/proc/self/mountinfo", "/nonexistent/mountinfo"}) {
        SCOPED_TRACE(mountInfo);
        const LinuxFolderTree tree(mountInfo);
        const auto root = tree.open("/");
        ASSERT_TRUE(root);
        EXPECT_FALSE(root->openSubfolder("proc"));
        const auto proc = tree.open("/proc");
        ASSERT_TRUE(proc);
        EXPECT_TRUE(proc->openSubfolder(std::to_string(::getpid())));
    }
}

TEST(LinuxFolderTreeTest, AFolderTheMountTableNamesIsEnteredWhenItIsOnTheSameMount) {
    test_support::TempDir dir;
    fs::create_directories(dir.file("a/mounted/below"));
    fs::create_directories(dir.file("b"));
    const std::string root = fs::canonical(dir.path()).string();
    // The table's own escapes: a space in a mount point is written \040.
    fs::create_directories(dir.file("a/with space"));
    test_support::writeFile(dir.file("mountinfo"), "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
                                                   "40 22 8:1 / " +
                                                       root +
                                                       "/a/mounted rw - ext4 /dev/sda1 rw\n"
                                                       "41 22 8:1 / " +
                                                       root + "/a/with\\040space rw - ext4 /dev/sda1 rw\n");
    const LinuxFolderTree tree(dir.file("mountinfo"));
    const auto top = tree.open(dir.path());
    ASSERT_TRUE(top);
    const auto a = top->openSubfolder("a");
    ASSERT_TRUE(a);
    EXPECT_TRUE(top->openSubfolder("b"));
    EXPECT_TRUE(a->openSubfolder("with space"));
    const auto mounted = a->openSubfolder("mounted");
    ASSERT_TRUE(mounted);
    EXPECT_EQ(names(mounted->list([](std::string_view, EntryKind) { return true; }, {})),
              std::vector<std::string>{"below"});
}

TEST(LinuxFolderTreeTest, ReadsTheFlagsThatWineKeepsInAnExtendedAttribute) {
    test_support::TempDir dir;
    const struct {
        const char* name;
        const char* attribute; // nullptr: none
        DosFlags flags;
    } cases[] = {
        {"plain", nullptr, {}},           {"archive", "0x20", {}},        {"hidden", "0x2", {true, false}},
        {"system", "0x4", {false, true}}, {"both", "0x16", {true, true}},
    };
    for (const auto& c : cases) {
        fs::create_directory(dir.file(c.name));
        if (c.attribute &&
            ::setxattr(dir.file(c.name).c_str(), "user.DOSATTRIB", c.attribute, std::strlen(c.attribute), 0) != 0) {
            ASSERT_EQ(errno, ENOTSUP);
            GTEST_SKIP() << "the temporary folder's file system keeps no user attributes";
        }
    }
    const auto top = openReal(dir.path());
    ASSERT_TRUE(top);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto folder = top->openSubfolder(c.name);
        ASSERT_TRUE(folder);
        EXPECT_EQ(folder->flags(), c.flags);
    }
}

TEST(DosAttributesTest, WineTextCarriesHexBits) {
    const struct {
        std::string text;
        DosFlags flags;
    } cases[] = {
        {"0x2", {true, false}},
        {"0X6", {true, true}},
        {"0x24", {false, true}},
        {std::string("0x22\0\x03\x00\x03\x00", 9), {true, false}}, // Samba: text, NUL, binary record
        {"6", {}},
        {"0x", {}},
        {"0xzz", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(dosFlagsFromWineText(c.text), c.flags);
    }
}

} // namespace
} // namespace platform
