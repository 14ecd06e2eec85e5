#include "editor_window_fixture.h"

#include "platform/ini/ini_file.h"

namespace editor::testing {
namespace {

class SettingsCommandsTest : public EditorWindowTest {
protected:
    std::string race;
    void SetUp() override {
        race = oneInstallation();
        create();
    }
    void saveAs(const std::string& path) {
        dialogs.fileAnswers.push_back(path);
        click(5);
    }
    void load(const std::string& path) {
        dialogs.fileAnswers.push_back(path);
        click(4);
    }
};

TEST_F(SettingsCommandsTest, SaveOfTheDefaults) {
    click(2);
    saveAs(dir.file("laps.ini"));
    const platform::IniFile ini(dir.file("laps.ini"));
    for (int n = 1; n <= kCellCount; ++n)
        EXPECT_EQ(ini.readString(settingsSection(lengthOf(n)), settingsKey(rowOf(n), lengthOf(n)), "?"),
                  std::to_string(defaultLaps(lengthOf(n))))
            << n;
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].title, "Select a file where to save to!");
    EXPECT_EQ(dialogs.fileRequests[0].filter, "ini-File|*.ini");
    EXPECT_EQ(dialogs.fileRequests[0].defaultExtension, "ini");
    EXPECT_EQ(dialogs.fileRequests[0].fileName, "");
    EXPECT_TRUE(dialogs.errorBoxes.empty());
}

TEST_F(SettingsCommandsTest, SaveWithAnEmptiedBoxWritesNothing) {
    retype(9, "");
    saveAs(dir.file("laps.ini"));
    EXPECT_EQ(dialogs.errorBoxes, std::vector<std::string>{"'' ist kein gültiger Integerwert."});
    EXPECT_FALSE(std::filesystem::exists(dir.file("laps.ini")));
}

TEST_F(SettingsCommandsTest, SaveCopiesTheBoxesIntoTheTableBeforeWriting) {
    // A text of 150 set by loading stays in the box; saving reads the boxes, not the sliders.
    test_support::writeFile(dir.file("in.ini"), "[long]\ndunl=150\n[short]\nbems=-4\n");
    load(dir.file("in.ini"));
    saveAs(dir.file("out.ini"));
    const platform::IniFile out(dir.file("out.ini"));
    EXPECT_EQ(out.readString("long", "dunl", "?"), "150");
    EXPECT_EQ(out.readString("short", "bems", "?"), "-4");
    EXPECT_EQ(out.readString("medium", "bemm", "?"), "8");
}

TEST_F(SettingsCommandsTest, LoadFillsTableBoxesAndSliders) {
    test_support::writeFile(dir.file("laps.ini"), "[short]\ncass=0x1E\nduns=$1E\nrids=12abc\n[long]\ndunl=150\n");
    load(dir.file("laps.ini"));
    EXPECT_EQ(count(2), 30);
    EXPECT_EQ(count(4), 30);
    EXPECT_EQ(count(5), 3);
    EXPECT_EQ(edit(2).text(), "30");
    EXPECT_EQ(edit(20).text(), "150");
    EXPECT_EQ(bar(20).position(), 30);
    EXPECT_EQ(count(20), 150);
    EXPECT_EQ(count(9), 8);
    click(3);
    LapTable written;
    race_data_file::readLapTable(race, written);
    EXPECT_EQ(written.get(4, RaceLength::Long), 150);
    EXPECT_EQ(dialogs.fileRequests.back().title, "Select a file where to load from!");
}

TEST_F(SettingsCommandsTest, LoadingAnEmptyFileIsLikeDefault) {
    test_support::writeFile(dir.file("empty.ini"), "");
    load(dir.file("empty.ini"));
    expectColumn(1, "3", 3, 3);
    expectColumn(2, "8", 8, 8);
    expectColumn(3, "20", 20, 20);
}

TEST_F(SettingsCommandsTest, LoadingIntoALockedColumnCopiesItsFirstChangedRow) {
    test_support::writeFile(dir.file("laps.ini"), "[medium]\nbemm=5\ncasm=6\ndaym=7\n");
    click(lock(2));
    load(dir.file("laps.ini"));
    expectColumn(2, "5", 5, 5);
    EXPECT_EQ(count(2), 3) << "unlocked columns load as usual";
}

TEST_F(SettingsCommandsTest, DialogsOfferTheLastChosenNameAndCancelDoesNothing) {
    saveAs(dir.file("a.ini"));
    click(5); // cancelled
    EXPECT_EQ(dialogs.fileRequests.back().fileName, dir.file("a.ini"));
    load(dir.file("a.ini"));
    click(4);
    EXPECT_EQ(dialogs.fileRequests.back().fileName, dir.file("a.ini"));
    EXPECT_TRUE(dialogs.errorBoxes.empty());
}

} // namespace
} // namespace editor::testing
