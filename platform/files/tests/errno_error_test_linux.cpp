#include "platform/files/errno_error_linux.h"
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
}

} // namespace
} // namespace platform
