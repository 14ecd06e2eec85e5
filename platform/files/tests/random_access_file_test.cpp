#include "platform/errors/io_error.h"
#include "platform/files/random_access_file.h"
#include "test_support/temp_dir.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(IoErrorTest, TextsByCode) {
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {2, "Datei nicht gefunden"},
        {3, "Ungültiger Dateiname"},
        {4, "Zu viele Dateien geöffnet"},
        {5, "Dateizugriff verweigert"},
        {100, "Lesen nach Dateiende (EOF)"},
        {101, "Kapazität der Diskette/Festplatte erschöpft"},
        {32, "I/O-Fehler 32"},
        {123, "I/O-Fehler 123"},
    };
    for (const auto& c : cases) {
        const EInOutError e = ioError(c.code);
        EXPECT_EQ(e.code(), c.code);
        EXPECT_STREQ(e.what(), c.text);
    }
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
