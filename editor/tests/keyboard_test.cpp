#include "editor/lap_settings_file.h"
#include "editor_window_fixture.h"

namespace editor::testing {
namespace {

// The whole job with the keys alone, from the focus the window opens with: the key goes to the focused control.
TEST_F(EditorWindowTest, ChangeApplySaveAndExitByTheKeyboardAlone) {
    const std::string race = oneInstallation();
    create();
    ASSERT_TRUE(waitUntilActive(form->window()));
    ASSERT_TRUE(hasFocus(bar(1)));
    press(form->window(), Key::Right);
    const std::int32_t laps = RaceBytes::distinctLaps(1) + 1;
    EXPECT_EQ(edit(1).text(), std::to_string(laps));

    // Back from the first control of the tab order to the last ones: Reset, "OK, set!", Exit, Apply.
    for (int i = 0; i < 4; ++i)
        press(form->window(), Key::Tab, true);
    ASSERT_TRUE(hasFocus(button(3)));
    press(form->window(), Key::Space);
    RaceBytes expected = RaceBytes().distinctCounts();
    expected.count(rowOf(1), lengthOf(1), laps);
    EXPECT_TRUE(test_support::readFile(race) == expected.bytes());

    // An access key presses its button visibly first, so the click comes a moment later.
    const std::string settings = dir.file("laps.ini");
    dialogs.fileAnswers.push_back(settings);
    pressAccessKey(form->window(), 's');
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(settings); }));
    LapTable saved;
    lap_settings_file::load(settings, saved);
    EXPECT_EQ(saved.cell(1), laps);

    pressAccessKey(form->window(), 'x');
    EXPECT_TRUE(waitFor([this] { return !shown(); }));
    EXPECT_TRUE(dialogs.errorBoxes.empty());
}

} // namespace
} // namespace editor::testing
