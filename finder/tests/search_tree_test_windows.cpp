#include "gated_folder_tree.h"
#include "platform/files/folder_tree_windows.h"
#include "platform/text/wide_text_windows.h"
#include "recording_target.h"
#include "test_support/links.h"
#include "test_support/listing_from_disk.h"
#include "test_support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX 1
#include <windows.h>

namespace finder {
namespace {

namespace fs = std::filesystem;
using finder::testing::RecordingTarget;

void setAttributes(const std::string& path, DWORD attributes) {
    ASSERT_TRUE(::SetFileAttributesW(platform::wideText(path).c_str(), attributes)) << path;
}

std::vector<std::string> search(const std::string& root, SearchHelpers helpers = defaultHelpers()) {
    return testing::searchForRaceFiles(platform::WindowsFolderTree(), root, helpers);
}

TEST(SearchWindowsTreeTest, FindsHiddenFilesEntersNoHiddenOrSystemFolderAndNoLink) {
    test_support::TempDir dir;
    for (const char* folder : {"Games\\Kestrel", "Games\\race.bin", "Hidden", "System", "Hidden\\Below"})
        fs::create_directories(dir.file(folder));
    for (const char* file : {"RACE.BIN", "Games\\Kestrel\\race.bin", "Games\\race.bin\\race.bin", "Hidden\\race.bin",
                             "System\\race.bin", "Hidden\\Below\\race.bin"})
        test_support::writeFile(dir.file(file), "");
    setAttributes(dir.file("Games\\Kestrel\\race.bin"), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    setAttributes(dir.file("Hidden"), FILE_ATTRIBUTE_HIDDEN);
    setAttributes(dir.file("System"), FILE_ATTRIBUTE_SYSTEM);
    // A link back to the top: entering it would walk the tree again, without end.
    const bool linked = test_support::makeFolderLink(dir.file("Games\\loop"), dir.path());

    EXPECT_EQ(search(dir.path()), (std::vector<std::string>{dir.file("RACE.BIN"), dir.file("Games\\Kestrel\\race.bin"),
                                                            dir.file("Games\\race.bin\\race.bin")}));
    if (!linked) GTEST_SKIP() << "the walk was checked without the link: " << test_support::kNoLinks;
    test_support::removeFolderLink(dir.file("Games\\loop"));
}

TEST(SearchWindowsTreeTest, HelpersGiveTheHitsAndOrderOfTheWalkAlone) {
    test_support::TempDir dir;
    std::vector<std::string> folders = {dir.path()};
    for (std::size_t i = 0; i < folders.size() && folders.size() < 200; ++i)
        for (const char* name : {"a", "B", "c"}) {
            folders.push_back(folders[i] + "\\" + name);
            fs::create_directory(folders.back());
            if (folders.size() % 4 == 0) test_support::writeFile(folders.back() + "\\race.bin", "");
        }
    const std::vector<std::string> alone = search(dir.path(), testing::kNoHelpers);
    ASSERT_FALSE(alone.empty());
    // Where each listing takes a disk's time, so that the cache warmers begin.
    const testing::GatedFolderTree slowed({}, test_support::kListingFromDisk);
    for (const SearchHelpers helpers : {testing::kHandOffThreadOnly, SearchHelpers{true, 3}, SearchHelpers{true, 15}}) {
        SCOPED_TRACE(helpers);
        EXPECT_EQ(testing::searchForRaceFiles(slowed, dir.path(), helpers), alone);
    }
}

TEST(SearchWindowsTreeTest, FindsAFileDeeperThanMaxPathAndADriveRootTakesNoSecondBackslash) {
    test_support::TempDir dir;
    std::wstring folder = platform::prefixedFullPath(platform::wideText(dir.path()));
    std::string path = dir.path();
    while (path.size() <= MAX_PATH) {
        folder += L"\\" + std::wstring(40, L'd');
        path += "\\" + std::string(40, 'd');
        ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr));
    }
    const HANDLE file = ::CreateFileW((folder + L"\\race.bin").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ::CloseHandle(file);
    EXPECT_EQ(search(dir.path()), std::vector<std::string>{path + "\\race.bin"});

    RecordingTarget target;
    SearchFolder(platform::WindowsFolderTree(), "C:\\", "no such file at all.bin", target, false);
    EXPECT_EQ(target.entered, std::vector<std::string>{"C:\\"});
}

} // namespace
} // namespace finder
