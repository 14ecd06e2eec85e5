#include "editor_window_fixture.h"

namespace editor::testing {
namespace {

class CommandsTest : public EditorWindowTest {};

TEST_F(CommandsTest, ApplyWritesTheTableAsItStands) {
    const std::string race = oneInstallation();
    const std::string before = test_support::readFile(race);
    create();
    click(3);
    EXPECT_EQ(test_support::readFile(race), before) << "unchanged counts rewrite the same bytes";

    retype(20, "45");
    click(3);
    RaceBytes expected = RaceBytes().distinctCounts();
    expected.count(4, RaceLength::Long, 45);
    EXPECT_EQ(test_support::readFile(race), expected.bytes()) << "45 although the slider shows 30";
    EXPECT_TRUE(dialogs.errorBoxes.empty());
}

TEST_F(CommandsTest, MirrorCommandsSwitchOnlyTheMirrorByte) {
    const std::string race = oneInstallation();
    std::string expected = test_support::readFile(race);
    create();
    click(6);
    expected[race_data_file::kMirrorSettingOffset] = 4;
    EXPECT_EQ(test_support::readFile(race), expected);
    click(7);
    expected[race_data_file::kMirrorSettingOffset] = 2;
    EXPECT_EQ(test_support::readFile(race), expected);
}

TEST_F(CommandsTest, WritingWithoutARaceFileReportsTheOpenError) {
    writeRegistry({gameFolder("game")});
    create();
    for (int b : {3, 6, 7})
        click(b);
    EXPECT_EQ(dialogs.errorBoxes, std::vector<std::string>(3, "Datei nicht gefunden."));
    EXPECT_FALSE(std::filesystem::exists(dir.file("game/race.bin"))) << "never created";
}

TEST_F(CommandsTest, ARaceFileChangedSinceStartUpIsLeftAloneWithTheWrongSizeMessage) {
    const std::string race = oneInstallation();
    create();
    const std::string cut = test_support::readFile(race).substr(0, race_data_file::kExpectedSize - 4);
    test_support::writeFile(race, cut);
    for (int b : {3, 6, 7})
        click(b);
    ASSERT_EQ(dialogs.messages.size(), 3u);
    for (const auto& m : dialogs.messages) {
        EXPECT_EQ(m.kind, platform::gui::MessageKind::Error);
        EXPECT_EQ(m.text, "Panic! Wrong size of race.bin! Aborting!");
    }
    EXPECT_EQ(test_support::readFile(race), cut);
    EXPECT_TRUE(shown()) << "the window stays open";
    EXPECT_EQ(count(20), RaceBytes::distinctLaps(20)) << "the counts stay as shown";
}

TEST_F(CommandsTest, ExitAndTheCloseButtonEndTheWindowWithoutWriting) {
    const std::string race = oneInstallation();
    const std::string before = test_support::readFile(race);
    create();
    retype(1, "9");
    click(1);
    EXPECT_FALSE(shown());
    create();
    form->window().close();
    EXPECT_FALSE(shown());
    EXPECT_EQ(test_support::readFile(race), before);
}

TEST_F(CommandsTest, AccessKeysTriggerTheirButtons) {
    const std::string race = oneInstallation();
    const std::string before = test_support::readFile(race);
    create();
    ASSERT_TRUE(waitUntilActive(form->window()));
    // An access key presses its button visibly first, so the click comes a moment later.
    pressAccessKey(form->window(), 'd');
    ASSERT_TRUE(waitFor([this] { return count(1) == 3; }));
    expectColumn(1, "3", 3, 3);
    pressAccessKey(form->window(), 'a');
    ASSERT_TRUE(waitFor([&] { return test_support::readFile(race) != before; }));
    LapTable written;
    race_data_file::readLapTable(race, written);
    EXPECT_EQ(written, form->lapTable());
    pressAccessKey(form->window(), 'x');
    EXPECT_TRUE(waitFor([this] { return !shown(); }));
}

} // namespace
} // namespace editor::testing
