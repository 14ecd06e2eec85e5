#include "platform/files/file_system.h"
#include "platform/text/name_order.h"
#include "test_support/temp_dir.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace platform {
namespace {

TEST(FileSystemTest, OnlyARegularFileExists) {
    test_support::TempDir dir;
    test_support::writeFile(dir.file("file"), "");
    ::mkdir(dir.file("folder").c_str(), 0755);
    ::mkfifo(dir.file("fifo").c_str(), 0644);
    std::filesystem::create_symlink(dir.file("file"), dir.file("link"));
    std::filesystem::create_symlink(dir.file("missing"), dir.file("dangling"));
    EXPECT_TRUE(fileExists(dir.file("file")));
    EXPECT_TRUE(fileExists(dir.file("link")));
    for (const char* name : {"folder", "fifo", "dangling", "missing"})
        EXPECT_FALSE(fileExists(dir.file(name))) << name;
}

TEST(FileSystemTest, AResolvedFolderIsNamedWithoutLinksOrDotsOrTrailingSlash) {
    test_support::TempDir dir;
    const std::string real = std::filesystem::canonical(dir.path()).string();
    std::filesystem::create_directories(dir.file("a/b"));
    test_support::writeFile(dir.file("file"), "");
    std::filesystem::create_directory_symlink(dir.file("a"), dir.file("link"));
    const struct {
        const char* path;
        std::optional<std::string> folder;
    } cases[] = {
        {"a/b", real + "/a/b"},    {"a/b/", real + "/a/b"}, {"a/./b/../b", real + "/a/b"},
        {"link/b", real + "/a/b"}, {"file", std::nullopt},  {"missing", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolvedFolder(dir.file(c.path)), c.folder) << c.path;
    EXPECT_EQ(resolvedFolder("/"), "/");
}

TEST(FileSystemTest, FindFirstFileGivesTheFirstMatchInNameOrder) {
    test_support::TempDir dir;
    for (const char* name : {"kenyon_AS_b.btr", "KENYON_AS_C.BTR", "kenyon_AS_a.btr", "kenyon_AS_.txt", "x.btr"})
        test_support::writeFile(dir.file(name), "");
    EXPECT_EQ(findFirstMatch(dir.file("kenyon_AS_*.btr")), "kenyon_AS_a.btr");
    EXPECT_EQ(findFirstMatch(dir.file("KENYON_as_c.*")), "KENYON_AS_C.BTR");
    EXPECT_EQ(findFirstMatch(dir.file("?.btr")), "x.btr");
    EXPECT_EQ(findFirstMatch(dir.file("nothing*")), std::nullopt);
    EXPECT_EQ(findFirstMatch(dir.file("missing/*")), std::nullopt);
}

TEST(NameOrderTest, LettersFoldedThenBytewise) {
    std::vector<std::string> names = {"b", "B", "a_", "A", "Z", "_", "a", "ab", "1"};
    std::sort(names.begin(), names.end(), [](const auto& x, const auto& y) { return nameLess(x, y); });
    // Folding goes to upper case, so "_" sorts after every letter.
    EXPECT_EQ(names, (std::vector<std::string>{"1", "A", "a", "ab", "a_", "B", "b", "Z", "_"}));
}

TEST(NameOrderTest, Wildcards) {
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"race.bin", "RACE.BIN", true},
        {"race.bin", "race.bi", false},
        {"race.bin", "*", true},
        {"a.b.c", "*.c", true},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"dundas_AS_x.btr", "dundas_AS_*.btr", true},
        {"dundas_AS_.btrx", "dundas_AS_*.btr", false},
        {"dundas_AS_*Night.btr", "dundas_AS_*.btr", true},
        {"a*b", "a*", true},
        {"", "*", true},
        {"x", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchesPattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

} // namespace
} // namespace platform
