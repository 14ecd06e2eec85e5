#include "editor/race_data_file.h"
#include "platform/errors/errors.h"
#include "race_file_fixture.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace editor {
namespace {

using testing::RaceBytes;
namespace rdf = race_data_file;

struct RaceDataFileTest : ::testing::Test {
    test_support::TempDir dir;
};

TEST_F(RaceDataFileTest, ReadsLittleEndianSignedCountsIntoTheirCells) {
    RaceBytes bytes;
    bytes.distinctCounts().count(4, RaceLength::Long, -1).count(1, RaceLength::Short, 128);
    const auto path = bytes.writeTo(dir.path());
    EXPECT_EQ(rdf::fileSize(path), 1314816u);

    LapTable table;
    rdf::readLapTable(path, table);
    for (int n = 1; n <= kCellCount; ++n) {
        SCOPED_TRACE(n);
        const int row = rowOf(n);
        const RaceLength length = lengthOf(n);
        const std::int32_t expected = n == cellNumber(4, RaceLength::Long)    ? -1
                                      : n == cellNumber(1, RaceLength::Short) ? 128
                                                                              : RaceBytes::distinctLaps(n);
        EXPECT_EQ(table.get(row, length), expected);
    }
    // 80 00 00 00 in file order is 128; -1 is FF FF FF FF.
    const auto& raw = bytes.bytes();
    EXPECT_EQ(raw.substr(861732, 4), std::string("\x80\0\0\0", 4));
    EXPECT_EQ(raw.substr(861488, 4), std::string(4, '\xFF'));
}

TEST_F(RaceDataFileTest, WriteTouchesExactlyTheNinetySixCountBytes) {
    const auto path = RaceBytes().writeTo(dir.path());
    LapTable table;
    for (int n = 1; n <= kCellCount; ++n)
        table.set(rowOf(n), lengthOf(n), n == 20 ? -1 : defaultLaps(lengthOf(n)));
    ASSERT_TRUE(rdf::writeLapTable(path, table));

    RaceBytes expected;
    for (int n = 1; n <= kCellCount; ++n)
        expected.count(rowOf(n), lengthOf(n), table.cell(n));
    EXPECT_EQ(test_support::readFile(path), expected.bytes());

    LapTable back;
    rdf::readLapTable(path, back);
    EXPECT_EQ(back, table);
}

TEST_F(RaceDataFileTest, MirrorSettingChangesOnlyItsByte) {
    const RaceBytes original = RaceBytes().distinctCounts();
    const auto path = original.writeTo(dir.path());
    EXPECT_TRUE(rdf::writeMirrorSetting(path, rdf::kMirrorInNearChase));
    EXPECT_TRUE(rdf::writeMirrorSetting(path, rdf::kMirrorInNearChase));
    std::string expected = original.bytes();
    expected[rdf::kMirrorSettingOffset] = 4;
    EXPECT_EQ(test_support::readFile(path), expected);
    EXPECT_TRUE(rdf::writeMirrorSetting(path, rdf::kMirrorDefault));
    expected[rdf::kMirrorSettingOffset] = 2;
    EXPECT_EQ(test_support::readFile(path), expected);
}

TEST_F(RaceDataFileTest, FileEndingInsideBemidjisRecordFailsAfterTheCountsBeforeIt) {
    // Bemidji is read first: its short count arrives whole, its medium count gets the two bytes that remain.
    RaceBytes bytes(861732 + 6);
    bytes.count(1, RaceLength::Short, 7);
    std::string raw = bytes.bytes();
    raw[861736] = 0x05;
    raw[861737] = 0x01;
    const std::string path = race_data_file::pathIn(dir.path());
    test_support::writeFile(path, raw);

    LapTable table;
    for (int n = 1; n <= kCellCount; ++n)
        table.set(rowOf(n), lengthOf(n), 0x7A7A7A7A);
    try {
        rdf::readLapTable(path, table);
        FAIL() << "a short file must fail";
    } catch (const platform::EInOutError& e) {
        EXPECT_EQ(e.code(), 100);
        EXPECT_STREQ(e.what(), "Lesen nach Dateiende (EOF)");
    }
    EXPECT_EQ(table.get(1, RaceLength::Short), 7);
    EXPECT_EQ(table.get(1, RaceLength::Medium), 0x7A7A0105) << "low-order bytes from the file, the rest kept";
    for (int n = 1; n <= kCellCount; ++n) {
        if (rowOf(n) != 1 || lengthOf(n) == RaceLength::Long) {
            EXPECT_EQ(table.cell(n), 0x7A7A7A7A) << "cell " << n;
        }
    }
}

TEST_F(RaceDataFileTest, FailuresCarryTheCodeAndTextOfTheOpen) {
    struct Case {
        const char* name;
        std::string path;
        int code;
        const char* text;
    } cases[] = {
        {"missing file", dir.file("race.bin"), 2, "Datei nicht gefunden"},
        {"missing folder", dir.file("gone/race.bin"), 3, "Ungültiger Dateiname"},
    };
    LapTable table;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& operation : std::vector<std::function<void()>>{
                 [&] { (void)rdf::writeLapTable(c.path, table); },
                 [&] { rdf::readLapTable(c.path, table); },
                 [&] { (void)rdf::writeMirrorSetting(c.path, 4); },
             }) {
            try {
                operation();
                ADD_FAILURE() << "no error";
            } catch (const platform::EInOutError& e) {
                EXPECT_EQ(e.code(), c.code);
                EXPECT_STREQ(e.what(), c.text);
            }
        }
    }
    EXPECT_NE(::access(dir.file("race.bin").c_str(), F_OK), 0) << "never created";
}

// Start-up measured the file once; by the time of a patch it may be something else. The patches then write
// nothing at all, wherever the bytes would have gone.
TEST_F(RaceDataFileTest, PatchesWriteOnlyIntoAPlainFileOfTheGamesSize) {
    const std::string original = RaceBytes().distinctCounts().bytes();
    const std::string cut = dir.file("cut.bin");
    const std::string grown = dir.file("grown.bin");
    const std::string device = dir.file("device.bin");
    const std::string pipe = dir.file("pipe.bin");
    const std::string folder = dir.file("folder.bin");
    test_support::writeFile(cut, original.substr(0, original.size() - 1));
    test_support::writeFile(grown, original + '\0');
    ASSERT_EQ(::symlink("/dev/zero", device.c_str()), 0);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);

    LapTable table;
    table.set(1, RaceLength::Short, 99);
    for (const std::string& path : {cut, grown, device, pipe, folder}) {
        SCOPED_TRACE(path);
        const std::string before = std::filesystem::is_regular_file(path) ? test_support::readFile(path) : "";
        EXPECT_FALSE(rdf::writeLapTable(path, table));
        EXPECT_FALSE(rdf::writeMirrorSetting(path, rdf::kMirrorInNearChase));
        if (!before.empty()) {
            EXPECT_EQ(test_support::readFile(path), before);
        }
    }
    try {
        rdf::readLapTable(folder, table);
        ADD_FAILURE() << "a folder cannot be read as the race file";
    } catch (const platform::EInOutError& e) {
        EXPECT_EQ(e.code(), 5);
    }
}

} // namespace
} // namespace editor
