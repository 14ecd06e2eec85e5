#include "platform/io_error.h"
#include "platform/random_access_file.h"
#include "test_support/temp_dir.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(IoErrorTest, ErrnoMapsToTheTable) {
    test_support::TempDir dir;
    struct Case {
        int err;
        std::string path;
        int code;
        const char* text;
    } cases[] = {
        {ENOENT, dir.file("race.bin"), 2, "Datei nicht gefunden"},
        {ENOENT, dir.file("gone/race.bin"), 3, "Ungültiger Dateiname"},
        {ENOTDIR, "", 3, "Ungültiger Dateiname"},
        {ENAMETOOLONG, "", 3, "Ungültiger Dateiname"},
        {EMFILE, "", 4, "Zu viele Dateien geöffnet"},
        {ENFILE, "", 4, "Zu viele Dateien geöffnet"},
        {EACCES, "", 5, "Dateizugriff verweigert"},
        {EPERM, "", 5, "Dateizugriff verweigert"},
        {EROFS, "", 5, "Dateizugriff verweigert"},
        {EISDIR, "", 5, "Dateizugriff verweigert"},
        {ETXTBSY, "", 5, "Dateizugriff verweigert"},
        {ENOSPC, "", 101, "Kapazität der Diskette/Festplatte erschöpft"},
        {EDQUOT, "", 101, "Kapazität der Diskette/Festplatte erschöpft"},
        {EIO, "", 5, "I/O-Fehler 5"},
        {EBUSY, "", EBUSY, "I/O-Fehler 16"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        const EInOutError e = ioErrorFromErrno(c.err, c.path);
        EXPECT_EQ(e.code(), c.code);
        EXPECT_STREQ(e.what(), c.text);
    }
    EXPECT_STREQ(ioError(100).what(), "Lesen nach Dateiende (EOF)");
}

TEST(RandomAccessFileTest, TransfersAtAbsoluteOffsetsAndNeverCreates) {
    test_support::TempDir dir;
    test_support::writeFile(dir.file("f"), "abcdefgh");
    {
        RandomAccessFile f(dir.file("f"));
        f.writeAt(6, "XY", 2);
        f.writeAt(1, "Z", 1);
        char buf[3] = {};
        f.readAt(5, buf, 3);
        EXPECT_EQ(std::string(buf, 3), "fXY");
        EXPECT_EQ(f.size(), 8u);
        f.close();
    }
    EXPECT_EQ(test_support::readFile(dir.file("f")), "aZcdefXY");

    RandomAccessFile f(dir.file("f"));
    char tail[4] = {'-', '-', '-', '-'};
    EXPECT_THROW(f.readAt(6, tail, 4), EInOutError);
    EXPECT_EQ(std::string(tail, 4), "XY--") << "what was there arrives before the error";
    EXPECT_THROW(RandomAccessFile(dir.file("new")), EInOutError);
    EXPECT_THROW(test_support::readFile(dir.file("new")), std::runtime_error);
}

} // namespace
} // namespace platform
