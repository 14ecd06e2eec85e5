#include "ini_file_fixture.h"
#include "platform/errors/errors.h"
#include "platform/ini/ini_file.h"
#include "test_support/in_child_linux.h"
#include "test_support/temp_dir.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;
using test_support::readFile;
using test_support::writeFile;

ino_t inodeOf(const std::string& path) {
    struct stat st = {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st.st_ino;
}

using IniFileTest = testing::IniFileFixture;

TEST_F(IniFileTest, ReadsTextAndIntegersWithTheirFallbacks) {
    writeFile(path, "[s]\nhex=0x1E\ndollar=$1E\nneg=-7\nbad=12abc\nempty=\nbarex=0x\ntext= 'a b' \n");
    const IniFile ini(path);
    EXPECT_EQ(ini.readString("s", "text", "d"), "a b");
    EXPECT_EQ(ini.readString("s", "missing", "d"), "d");
    EXPECT_EQ(IniFile(dir.file("none.ini")).readString("s", "text", "d"), "d");
    const struct {
        const char* key;
        std::int32_t expected;
    } integers[] = {{"hex", 30}, {"dollar", 30}, {"neg", -7}, {"bad", 5}, {"empty", 5}, {"barex", 5}, {"missing", 5}};
    for (const auto& c : integers) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ini.readInteger("s", c.key, 5), c.expected);
    }
}

TEST_F(IniFileTest, ReadsSeveralKeysFromOneReadingAsOneByOne) {
    writeFile(path, "[s]\nk=0x10\nj=bad\n[t]\nk=-3\n");
    const IniKey keys[] = {{"s", "k"}, {"s", "j"}, {"t", "k"}, {"u", "k"}};
    const std::int32_t fallbacks[] = {1, 2, 3, 4};
    EXPECT_EQ(IniFile(path).readIntegers(keys, fallbacks), (std::vector<std::int32_t>{16, 2, -3, 4}));
    const auto texts = readProfileStrings(path, keys, 3);
    EXPECT_EQ(texts, (std::vector<std::optional<std::string>>{"0x", "ba", "-3", std::nullopt}));
}

TEST_F(IniFileTest, AReaderGetsOneCharacterLessThanItsBuffer) {
    writeFile(path, "[s]\nk=" + std::string(1500, 'x') + "\n");
    EXPECT_EQ(readProfileString(path, "s", "k", "", 1024), std::string(1023, 'x'));
    EXPECT_EQ(readProfileString(path, "s", "missing", "fallback", 5), "fall");
}

TEST_F(IniFileTest, WritesCreateTheFileAndKeepEveryOtherLine) {
    IniFile ini(path);
    ini.writeString("Paths", "Data1", "/games/k");
    ini.writeInteger("Laps", "dunl", -1);
    EXPECT_EQ(readFile(path), "[Paths]\nData1=/games/k\n[Laps]\ndunl=-1\n");
    ini.writeString("paths", "DATA1", " padded ");
    EXPECT_EQ(readFile(path), "[Paths]\nData1=\" padded \"\n[Laps]\ndunl=-1\n");
    EXPECT_EQ(ini.readString("Paths", "Data1", ""), " padded ");
}

TEST_F(IniFileTest, AnUnchangedValueLeavesTheFileUntouched) {
    writeFile(path, "[Paths]\r\nData1 = /g\r\n");
    const ino_t before = inodeOf(path);
    IniFile(path).writeString("Paths", "Data1", "/g");
    EXPECT_EQ(inodeOf(path), before);
    EXPECT_EQ(readFile(path), "[Paths]\r\nData1 = /g\r\n");
}

TEST_F(IniFileTest, AnUpdateReplacesTheFileWholeAndKeepsItsPermissions) {
    writeFile(path, "[Paths]\nData1=a\n");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const ino_t before = inodeOf(path);
    IniFile(path).writeString("Paths", "Data2", "b");
    EXPECT_NE(inodeOf(path), before) << "written in place, where a crash would tear it";
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(readFile(path), "[Paths]\nData1=a\nData2=b\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1) << "a leftover";
}

TEST_F(IniFileTest, AnUpdateOfSeveralKeysWritesAllOrNothing) {
    writeFile(path, "[Paths]\nData1=a\nData2=b\n");
    const ino_t before = inodeOf(path);
    IniFile ini(path);
    expectWriteError(
        [&] {
            ini.update([](IniDocument& document) {
                document.setValue("Paths", "Data1", "new");
                document.setValue("Paths", "Data2", "x\ny");
            });
        },
        path);
    EXPECT_EQ(readFile(path), "[Paths]\nData1=a\nData2=b\n");
    EXPECT_EQ(inodeOf(path), before);

    ini.update([](IniDocument& document) {
        document.setValue("Paths", "Data1", "c");
        document.removeKey("Paths", "Data2");
    });
    EXPECT_EQ(readFile(path), "[Paths]\nData1=c\n");
}

// Temporary files of a writer that was killed are cleared by the next update; one that a live writer holds is
// left alone.
TEST_F(IniFileTest, AnUpdateClearsTemporaryFilesThatAnEarlierCrashLeft) {
    writeFile(path, "[Paths]\nData1=a\n");
    const std::string left = dir.file(".kestrel-ini-1-1");
    const std::string held = dir.file(".kestrel-ini-2-2");
    writeFile(left, "half");
    writeFile(held, "busy");
    const int holder = ::open(held.c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    IniFile(path).writeString("Paths", "Data1", "b");
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(held));
    ::close(holder);
    EXPECT_EQ(readFile(path), "[Paths]\nData1=b\n");
}

TEST_F(IniFileTest, ALinkIsFollowedAndStays) {
    fs::create_directory(dir.file("real"));
    writeFile(dir.file("real/kestrel.ini"), "[Paths]\nData1=a\n");
    fs::create_symlink("real/kestrel.ini", path);
    IniFile(path).writeString("Paths", "Data1", "b");
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(readFile(dir.file("real/kestrel.ini")), "[Paths]\nData1=b\n");
}

TEST_F(IniFileTest, RemovesAKey) {
    writeFile(path, "[Paths]\nData1=a\nData2=b\n");
    IniFile ini(path);
    ini.update([](IniDocument& document) {
        document.removeKey("Paths", "data1");
        document.removeKey("Paths", "Data7");
    });
    EXPECT_EQ(readFile(path), "[Paths]\nData2=b\n");
    IniFile missing(dir.file("none.ini"));
    missing.update([](IniDocument& document) { document.removeKey("Paths", "Data1"); });
    EXPECT_FALSE(fs::exists(missing.fileName())) << "nothing changed, nothing created";
}

// Each of these must fail for root as well, which CI runs as.
TEST_F(IniFileTest, WritesThatCannotBeMadeFailAndLeaveTheFileAsItWas) {
    writeFile(path, "[Paths]\nData1=a\n");
    expectWriteError([&] { IniFile(path).writeString("Paths", "Data2", "x\ny=z"); }, path);
    expectWriteError([&] { IniFile(path).writeString("Paths", "Data2", "x\r"); }, path);
    EXPECT_EQ(readFile(path), "[Paths]\nData1=a\n");

    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    expectWriteError([&] { IniFile(path).writeString("Paths", "Data1", "b"); }, path);
    expectWriteError([&] { IniFile(path).update([](IniDocument& document) { document.removeKey("Paths", "Data1"); }); },
                     path);
    EXPECT_EQ(readFile(path), "[Paths]\nData1=a\n");

    const std::string inMissingFolder = dir.file("no/such/kestrel.ini");
    expectWriteError([&] { IniFile(inMissingFolder).writeString("Paths", "Data1", "b"); }, inMissingFolder);
    const std::string underAFile = path + "/kestrel.ini";
    expectWriteError([&] { IniFile(underAFile).writeString("Paths", "Data1", "b"); }, underAFile);
    fs::create_directory(dir.file("folder.ini"));
    expectWriteError([&] { IniFile(dir.file("folder.ini")).writeString("Paths", "Data1", "b"); },
                     dir.file("folder.ini"));
}

// As an ordinary user, which root is not: root writes into any folder.
TEST_F(IniFileTest, AFolderWithoutWritePermissionRefusesTheWrite) {
    const std::string locked = dir.file("locked");
    fs::create_directory(locked);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    const std::string inLocked = locked + "/kestrel.ini";
    const std::string refusal = test_support::inChild(test_support::becomeOrdinaryUser, [&] {
        if (::access(locked.c_str(), X_OK) != 0) return std::string("the locked folder is out of the user's reach");
        return writeError([&] { IniFile(inLocked).writeString("Paths", "Data1", "b"); });
    });
    EXPECT_EQ(refusal, writeErrorText(inLocked));
    EXPECT_FALSE(fs::exists(inLocked));
}

} // namespace
} // namespace platform
