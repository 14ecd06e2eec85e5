#include "editor/lap_settings_file.h"
#include "platform/errors/errors.h"
#include "platform/ini/ini_file.h"
#include "test_support/new_ini_text.h"
#include "test_support/temp_dir.h"

#include <gtest/gtest.h>

namespace editor {
namespace {

LapTable defaults() {
    LapTable t;
    for (int n = 1; n <= kCellCount; ++n)
        t.set(rowOf(n), lengthOf(n), defaultLaps(lengthOf(n)));
    return t;
}

TEST(LapSettingsFileTest, SavesEveryCountUnderItsSectionAndKeyAndLoadsItBack) {
    test_support::TempDir dir;
    LapTable table = defaults();
    table.set(4, RaceLength::Long, 150);
    table.set(2, RaceLength::Short, -5);
    lap_settings_file::save(dir.file("laps.ini"), table);

    const std::string text = test_support::readFile(dir.file("laps.ini"));
    EXPECT_EQ(text.substr(0, text.find("[medium]")),
              test_support::newIniText("[short]\nbems=3\ncass=-5\ndays=3\nduns=3\nrids=3\nrocs=3\nsils=3\nsuns=3\n"));
    EXPECT_NE(text.find(test_support::newIniText("[long]\nbeml=20\ncasl=20\ndayl=20\ndunl=150\n")), std::string::npos);

    LapTable back;
    lap_settings_file::load(dir.file("laps.ini"), back);
    EXPECT_EQ(back, table);
}

TEST(LapSettingsFileTest, LoadTakesHexAndGivesDefaultsForMissingOrBadValues) {
    test_support::TempDir dir;
    test_support::writeFile(dir.file("empty.ini"), "");
    LapTable fromEmpty;
    lap_settings_file::load(dir.file("empty.ini"), fromEmpty);
    EXPECT_EQ(fromEmpty, defaults());

    struct Case {
        const char* value;
        std::int32_t laps;
    } cases[] = {{"0x1E", 30}, {"0X1e", 30}, {"$1E", 30}, {"12abc", 3}, {"", 3}, {"0x", 3}, {" 7", 7}, {"-2", -2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        test_support::writeFile(dir.file("one.ini"), std::string("[Short]\nCASS=") + c.value + "\n");
        LapTable table;
        lap_settings_file::load(dir.file("one.ini"), table);
        EXPECT_EQ(table.get(2, RaceLength::Short), c.laps);
        EXPECT_EQ(table.get(1, RaceLength::Short), 3);
    }
}

TEST(LapSettingsFileTest, SaveKeepsOtherContentAndReportsAFileItCannotWrite) {
    test_support::TempDir dir;
    test_support::writeFile(dir.file("laps.ini"), "; my set-up\n[medium]\nbemm=1\nnote=keep\n");
    lap_settings_file::save(dir.file("laps.ini"), defaults());
    const std::string text = test_support::readFile(dir.file("laps.ini"));
    EXPECT_EQ(text.rfind("; my set-up\n[medium]\nbemm=8\n", 0), 0u);
    EXPECT_NE(text.find("note=keep\n"), std::string::npos);

    const std::string unwritable = dir.file("no-such-folder/laps.ini");
    try {
        lap_settings_file::save(unwritable, defaults());
        FAIL() << "the write must fail";
    } catch (const platform::EIniFileException& e) {
        EXPECT_EQ(std::string(e.what()), "nach " + unwritable + " kann nicht geschrieben werden");
    }
}

} // namespace
} // namespace editor
