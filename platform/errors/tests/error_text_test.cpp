#include "platform/errors/error_text.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ErrorTextTest, FullStopOnlyAfterCharactersThatSortAfterIt) {
    struct Case {
        const char* message;
        const char* shown;
    } cases[] = {
        {"Datei nicht gefunden", "Datei nicht gefunden."},
        {"Lesen nach Dateiende (EOF)", "Lesen nach Dateiende (EOF)"}, // ")" sorts before "."
        {"I/O-Fehler 5", "I/O-Fehler 5."},
        {"already ends.", "already ends."},
        {"ends in a comma,", "ends in a comma,"},
        {"ends in a bang!", "ends in a bang!"},
        {"nach /x kann nicht geschrieben werden", "nach /x kann nicht geschrieben werden."},
        {"Größe", "Größe."},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorBoxText(c.message), c.shown) << c.message;
}

} // namespace
} // namespace platform
