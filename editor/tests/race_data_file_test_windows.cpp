#include "editor/race_data_file.h"
#include "platform/errors/errors.h"
#include "platform/text/wide_text_windows.h"
#include "race_file_fixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX 1
#include <windows.h>

namespace editor {
namespace {

using testing::RaceBytes;
namespace rdf = race_data_file;

struct RaceDataFileWindowsTest : ::testing::Test {
    test_support::TempDir dir;
    std::string path = RaceBytes().distinctCounts().writeTo(dir.path());
};

TEST_F(RaceDataFileWindowsTest, ApplyAndTheMirrorChangeExactlyTheirBytes) {
    EXPECT_EQ(path, dir.path() + "\\race.bin");
    LapTable table;
    for (int n = 1; n <= kCellCount; ++n)
        table.set(rowOf(n), lengthOf(n), n == 20 ? -1 : defaultLaps(lengthOf(n)));
    ASSERT_TRUE(rdf::writeLapTable(path, table));
    ASSERT_TRUE(rdf::writeMirrorSetting(path, rdf::kMirrorInNearChase));

    RaceBytes expected = RaceBytes().distinctCounts();
    for (int n = 1; n <= kCellCount; ++n)
        expected.count(rowOf(n), lengthOf(n), table.cell(n));
    std::string bytes = expected.bytes();
    bytes[rdf::kMirrorSettingOffset] = 4;
    EXPECT_TRUE(test_support::readFile(path) == bytes) << "other bytes changed too";

    LapTable back;
    rdf::readLapTable(path, back);
    EXPECT_EQ(back, table);
}

// Every operation fails at the open, with the system's code and the table's text.
void expectOpenFailure(const std::string& path, int code, const char* text) {
    LapTable table;
    for (const auto& operation : std::vector<std::function<void()>>{
             [&] { (void)rdf::writeLapTable(path, table); },
             [&] { rdf::readLapTable(path, table); },
             [&] { (void)rdf::writeMirrorSetting(path, 4); },
             [&] { (void)rdf::fileSize(path); },
         }) {
        try {
            operation();
            ADD_FAILURE() << "no error";
        } catch (const platform::EInOutError& e) {
            EXPECT_EQ(e.code(), code);
            EXPECT_STREQ(e.what(), text);
        }
    }
}

TEST_F(RaceDataFileWindowsTest, AFileHeldWithoutSharingFailsWithCode32) {
    const std::string before = test_support::readFile(path);
    const HANDLE holder = ::CreateFileW(platform::wideText(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    expectOpenFailure(path, 32, "I/O-Fehler 32");
    ::CloseHandle(holder);
    EXPECT_TRUE(test_support::readFile(path) == before);
}

TEST_F(RaceDataFileWindowsTest, AFileHeldWithSharingIsPatched) {
    const HANDLE holder =
        ::CreateFileW(platform::wideText(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(rdf::writeMirrorSetting(path, rdf::kMirrorInNearChase));
    ::CloseHandle(holder);
    EXPECT_EQ(test_support::readFile(path)[rdf::kMirrorSettingOffset], 4);
}

TEST_F(RaceDataFileWindowsTest, AReadOnlyFileFailsWithCode5) {
    const std::string before = test_support::readFile(path);
    ASSERT_TRUE(::SetFileAttributesW(platform::wideText(path).c_str(), FILE_ATTRIBUTE_READONLY));
    expectOpenFailure(path, 5, "Dateizugriff verweigert");
    EXPECT_TRUE(test_support::readFile(path) == before);
}

TEST_F(RaceDataFileWindowsTest, MissingFilesAndFoldersFailAndNothingIsCreated) {
    expectOpenFailure(dir.file("gone\\race.bin"), 3, "Ungültiger Dateiname");
    const std::string missing = rdf::pathIn(dir.file("empty"));
    ASSERT_TRUE(::CreateDirectoryW(platform::wideText(dir.file("empty")).c_str(), nullptr));
    expectOpenFailure(missing, 2, "Datei nicht gefunden");
    EXPECT_EQ(::GetFileAttributesW(platform::wideText(missing).c_str()), INVALID_FILE_ATTRIBUTES) << "created";
}

} // namespace
} // namespace editor
