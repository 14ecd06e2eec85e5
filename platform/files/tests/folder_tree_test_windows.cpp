#include "platform/files/folder_tree_windows.h"
#include "platform/text/wide_text_windows.h"
#include "test_support/links.h"
#include "test_support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX 1
#include <windows.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

void setAttributes(const std::string& path, DWORD attributes) {
    ASSERT_TRUE(::SetFileAttributesW(wideText(path).c_str(), attributes)) << path;
}

TEST(WindowsFolderTreeTest, ListsKindsAndGivesEachFoldersFlags) {
    test_support::TempDir dir;
    test_support::writeFile(dir.file("file"), "");
    test_support::writeFile(dir.file("hidden file"), "");
    setAttributes(dir.file("hidden file"), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    const struct {
        const char* name;
        DWORD attributes;
        DosFlags flags;
    } folders[] = {
        {"plain", FILE_ATTRIBUTE_NORMAL, {}},
        {"read-only", FILE_ATTRIBUTE_READONLY, {}},
        {"hidden", FILE_ATTRIBUTE_HIDDEN, {true, false}},
        {"system", FILE_ATTRIBUTE_SYSTEM, {false, true}},
        {"both", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM, {true, true}},
    };
    for (const auto& f : folders) {
        fs::create_directory(dir.file(f.name));
        setAttributes(dir.file(f.name), f.attributes);
    }

    const auto top = WindowsFolderTree().open(dir.path());
    ASSERT_TRUE(top);
    std::map<std::string, EntryKind> offered;
    const auto kept = top->list(
        [&](std::string_view name, EntryKind kind) {
            offered[std::string(name)] = kind;
            return name != "file";
        },
        {});
    EXPECT_EQ(offered, (std::map<std::string, EntryKind>{{"both", EntryKind::Folder},
                                                         {"file", EntryKind::File},
                                                         {"hidden", EntryKind::Folder},
                                                         {"hidden file", EntryKind::File},
                                                         {"plain", EntryKind::Folder},
                                                         {"read-only", EntryKind::Folder},
                                                         {"system", EntryKind::Folder}}));
    EXPECT_EQ(kept.size(), offered.size() - 1);
    for (const auto& f : folders) {
        SCOPED_TRACE(f.name);
        const auto folder = top->openSubfolder(f.name);
        ASSERT_TRUE(folder);
        EXPECT_EQ(folder->flags(), f.flags);
    }
    for (const char* name : {"file", "missing", "", "..", "plain\\..\\plain"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(top->openSubfolder(name));
    }
    EXPECT_FALSE(WindowsFolderTree().open(dir.file("file")));
    EXPECT_FALSE(WindowsFolderTree().open(dir.file("missing")));
}

TEST(WindowsFolderTreeTest, ALinkToAFolderIsListedAsALinkAndNeverOpenedBelowWhereTheWalkBegins) {
    test_support::TempDir dir;
    fs::create_directory(dir.file("target"));
    test_support::writeFile(dir.file("target\\race.bin"), "");
    if (!test_support::makeFolderLink(dir.file("link"), dir.file("target"))) GTEST_SKIP() << test_support::kNoLinks;

    const auto top = WindowsFolderTree().open(dir.path());
    ASSERT_TRUE(top);
    const auto entries = top->list([](std::string_view, EntryKind) { return true; }, {});
    std::map<std::string, EntryKind> kinds;
    for (const FolderEntry& e : entries)
        kinds[e.name] = e.kind;
    EXPECT_EQ(kinds, (std::map<std::string, EntryKind>{{"link", EntryKind::Link}, {"target", EntryKind::Folder}}));
    EXPECT_FALSE(top->openSubfolder("link"));
    // Where the walk begins, as at Wine's Z:\, the link is followed.
    const auto linked = WindowsFolderTree().open(dir.file("link"));
    ASSERT_TRUE(linked);
    const auto inside = linked->list([](std::string_view, EntryKind) { return true; }, {});
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(inside[0].name, "race.bin");
    test_support::removeFolderLink(dir.file("link"));
}

// A stop is asked now and then during a long listing, and ends it with what it read.
TEST(WindowsFolderTreeTest, ListsALargeFolderWholeUnlessAStopComes) {
    test_support::TempDir dir;
    constexpr std::size_t kFiles = 1000;
    for (std::size_t i = 0; i < kFiles; ++i)
        test_support::writeFile(dir.file("file-" + std::to_string(i)), "");
    const auto all = [](std::string_view, EntryKind) { return true; };
    EXPECT_EQ(WindowsFolderTree().open(dir.path())->list(all, [] { return false; }).size(), kFiles);
    const std::size_t part = WindowsFolderTree().open(dir.path())->list(all, [] { return true; }).size();
    EXPECT_GT(part, 0u);
    EXPECT_LT(part, kFiles);
}

TEST(WindowsFolderTreeTest, EveryReparsePointIsALink) {
    const struct {
        DWORD attributes;
        EntryKind kind;
    } cases[] = {
        {FILE_ATTRIBUTE_DIRECTORY, EntryKind::Folder},
        {FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM, EntryKind::Folder},
        {FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT, EntryKind::Link}, // junction, mounted folder
        {FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_ARCHIVE, EntryKind::Link},   // link to a file
        {FILE_ATTRIBUTE_ARCHIVE, EntryKind::File},
        {FILE_ATTRIBUTE_NORMAL, EntryKind::File},
        {FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY, EntryKind::File},
        {FILE_ATTRIBUTE_DEVICE, EntryKind::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(entryKindOf(c.attributes), c.kind) << std::hex << c.attributes;
}

TEST(WindowsFolderTreeTest, OpensAndListsFoldersDeeperThanMaxPath) {
    test_support::TempDir dir;
    std::wstring folder = prefixedFullPath(wideText(dir.path()));
    std::string path = dir.path();
    while (path.size() <= MAX_PATH) {
        folder += L"\\" + std::wstring(40, L'd');
        path += "\\" + std::string(40, 'd');
        ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr));
    }
    ASSERT_TRUE(::CreateDirectoryW((folder + L"\\deepest").c_str(), nullptr));
    const auto deep = WindowsFolderTree().open(path);
    ASSERT_TRUE(deep);
    const auto entries = deep->list([](std::string_view, EntryKind) { return true; }, {});
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "deepest");
    EXPECT_TRUE(deep->openSubfolder("deepest"));
}

} // namespace
} // namespace platform
