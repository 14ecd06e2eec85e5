#include "ini_file_fixture.h"
#include "platform/errors/errors.h"
#include "platform/ini/ini_file.h"
#include "platform/text/wide_text_windows.h"
#include "test_support/links.h"
#include "test_support/temp_dir.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX 1
#include <windows.h>

namespace platform {
namespace {

namespace fs = std::filesystem;
using test_support::readFile;
using test_support::writeFile;

DWORD attributesOf(const std::string& path) {
    return ::GetFileAttributesW(wideText(path).c_str());
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

using IniStorageWindowsTest = testing::IniFileFixture;

TEST_F(IniStorageWindowsTest, AnUpdateReplacesTheFileAndKeepsItsAttributes) {
    writeFile(path, "[Paths]\r\nData1=a\r\n");
    const DWORD attributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
    ASSERT_TRUE(::SetFileAttributesW(wideText(path).c_str(), attributes));
    IniFile(path).writeString("Paths", "Data2", "C:\\Games\\Kestrel");
    EXPECT_EQ(readFile(path), "[Paths]\r\nData1=a\r\nData2=C:\\Games\\Kestrel\r\n");
    EXPECT_EQ(attributesOf(path), attributes);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"kestrel.ini"}) << "a leftover";
}

TEST_F(IniStorageWindowsTest, ANewFileIsCreatedWholeWithTheSystemsLineEnds) {
    IniFile ini(path);
    ini.writeString("Paths", "Data1", "C:\\");
    EXPECT_EQ(readFile(path), "[Paths]\r\nData1=C:\\\r\n");
    EXPECT_EQ(ini.readString("Paths", "Data1", ""), "C:\\");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"kestrel.ini"});
}

TEST_F(IniStorageWindowsTest, AnUpdateClearsWhatACrashedOneLeftButNotAFileStillBeingWritten) {
    writeFile(path, "[Paths]\r\nData1=a\r\n");
    writeFile(dir.file("~kestrel-ini-12345.tmp"), "[Paths]\r\nData1=half");
    writeFile(dir.file("~kestrel-ini-67890.tmp"), "");
    writeFile(dir.file("notes.tmp"), "mine");
    const HANDLE busy = ::CreateFileW(wideText(dir.file("~kestrel-ini-67890.tmp")).c_str(), GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(busy, INVALID_HANDLE_VALUE);
    IniFile(path).writeString("Paths", "Data1", "b");
    ::CloseHandle(busy);
    EXPECT_EQ(readFile(path), "[Paths]\r\nData1=b\r\n");
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"kestrel.ini", "notes.tmp", "~kestrel-ini-67890.tmp"}));
}

TEST_F(IniStorageWindowsTest, WritesThatCannotBeMadeFailAndLeaveTheFileAsItWas) {
    writeFile(path, "[Paths]\r\nData1=a\r\n");
    ASSERT_TRUE(::SetFileAttributesW(wideText(path).c_str(), FILE_ATTRIBUTE_READONLY));
    const DWORD readOnly = attributesOf(path);
    expectWriteError([&] { IniFile(path).writeString("Paths", "Data1", "b"); }, path);
    expectWriteError([&] { IniFile(path).update([](IniDocument& document) { document.removeKey("Paths", "Data1"); }); },
                     path);
    EXPECT_EQ(readFile(path), "[Paths]\r\nData1=a\r\n");
    EXPECT_EQ(attributesOf(path), readOnly);

    const std::string inMissingFolder = dir.file("no\\such\\kestrel.ini");
    expectWriteError([&] { IniFile(inMissingFolder).writeString("Paths", "Data1", "b"); }, inMissingFolder);
    fs::create_directory(dir.file("folder.ini"));
    expectWriteError([&] { IniFile(dir.file("folder.ini")).writeString("Paths", "Data1", "b"); },
                     dir.file("folder.ini"));
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"folder.ini", "kestrel.ini"}));
}

TEST_F(IniStorageWindowsTest, ALinkIsFollowedAndStays) {
    fs::create_directory(dir.file("real"));
    writeFile(dir.file("real\\kestrel.ini"), "[Paths]\r\nData1=a\r\n");
    if (!test_support::makeFileLink(path, dir.file("real\\kestrel.ini"))) GTEST_SKIP() << test_support::kNoLinks;
    IniFile(path).writeString("Paths", "Data1", "b");
    EXPECT_TRUE(attributesOf(path) & FILE_ATTRIBUTE_REPARSE_POINT) << "the link was replaced by a file";
    EXPECT_EQ(readFile(dir.file("real\\kestrel.ini")), "[Paths]\r\nData1=b\r\n");
}

} // namespace
} // namespace platform
