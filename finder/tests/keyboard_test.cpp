#include "finder_window_fixture.h"

#include "test_support/new_ini_text.h"

namespace finder::testing {
namespace {

// The whole job with the keys alone, from the focus the window opens with: the key goes to the focused control.
TEST_F(FinderWindowTest, GoRemoveAndSaveByTheKeyboardAlone) {
    makeTree({"d/a/race.bin", "d/b/race.bin", "d/c/race.bin"});
    roots = {at("d")};
    createShown();
    ASSERT_TRUE(hasFocus(*form->Button1));
    press(form->window(), Key::Space);
    ASSERT_TRUE(waitFor([this] { return !form->scanning(); }));
    ASSERT_EQ(items(form->ListBox2).size(), 3u);

    for (int i = 0; i < 3; ++i)
        press(form->window(), Key::Tab);
    ASSERT_TRUE(hasFocus(*form->ListBox2));
    press(form->window(), Key::Home);
    press(form->window(), Key::Down);
    ASSERT_TRUE(form->ListBox2->selected(1));
    // An access key presses its button visibly first, so the click comes a moment later.
    pressAccessKey(form->window(), 'r');
    ASSERT_TRUE(waitFor([this] { return form->ListBox2->count() == 2; }));
    EXPECT_EQ(items(form->ListBox2), (std::vector<std::string>{at("d/a/race.bin"), at("d/c/race.bin")}));

    pressAccessKey(form->window(), 's');
    EXPECT_TRUE(waitFor([this] { return !shown(); }));
    EXPECT_EQ(test_support::readFile(registryPath()),
              test_support::newIniText("[Paths]\nData1=" + at("d/a") + "\nData2=" + at("d/c") + "\n"));
    EXPECT_TRUE(dialogs.errorBoxes.empty());
}

} // namespace
} // namespace finder::testing
