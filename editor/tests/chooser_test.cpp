#include "editor_window_fixture.h"

namespace editor::testing {
namespace {

// Two registered installations: "first" with counts 10 * column + row, and one with 3 more each, whose folder
// name is not ASCII.
class ChooserTest : public EditorWindowTest {
protected:
    // Linux paths are bytes, and this one is no UTF-8; Windows paths are text, UTF-8 inside the programs.
    const std::string secondName = platform::kSeparator == '/' ? "second\xE9" : "second\xC3\xA9";

    void SetUp() override {
        writeRegistry({gameFolder("first"), gameFolder(secondName)});
        RaceBytes().distinctCounts().writeTo(dir.file("first"));
        RaceBytes second;
        for (int n = 1; n <= kCellCount; ++n)
            second.count(rowOf(n), lengthOf(n), RaceBytes::distinctLaps(n) + 3);
        second.writeTo(dir.file(secondName));
        test_support::writeFile(dir.file("first/kenyon_AS_Quarry.btr"), "");
        test_support::writeFile(dir.file(secondName + "/kenyon_AS_Harbour.btr"), "");
        create();
        ASSERT_TRUE(list().visible());
    }

    void choose(int row) {
        pickRow(list(), row);
        click(8);
    }
    void expectEditing() {
        EXPECT_FALSE(list().visible());
        EXPECT_FALSE(label(19).visible());
        EXPECT_TRUE(label(1).visible());
        EXPECT_FALSE(button(8).visible());
        for (int b = 2; b <= 7; ++b)
            EXPECT_TRUE(button(b).enabled()) << b;
    }
};

TEST_F(ChooserTest, OkWithASelectionTakesThatInstallation) {
    press(bar(1), Key::PageUp); // changes before the choice are overwritten
    choose(0);
    expectEditing();
    EXPECT_EQ(form->raceFilePath(), race_data_file::pathIn(dir.file("first")));
    EXPECT_EQ(label(9).text(), "Quarry");
    for (int n = 1; n <= kCellCount; ++n)
        EXPECT_EQ(count(n), RaceBytes::distinctLaps(n)) << n;
    EXPECT_EQ(edit(1).text(), "11");
    EXPECT_TRUE(dialogs.errorBoxes.empty());
}

TEST_F(ChooserTest, OkWithoutASelectionShowsTheLastAndKeepsChoosing) {
    click(8);
    EXPECT_EQ(edit(1).text(), "14");
    EXPECT_EQ(form->raceFilePath(), race_data_file::pathIn(dir.file(secondName)));
    EXPECT_TRUE(list().visible());
    EXPECT_TRUE(button(8).enabled());
    EXPECT_FALSE(button(3).enabled());
    EXPECT_EQ(label(9).text(), "Rock Island");

    choose(0);
    expectEditing();
    EXPECT_EQ(edit(1).text(), "11");
}

TEST_F(ChooserTest, ALockedColumnEndsAtTheFirstRowsCount) {
    click(lock(2));
    choose(1);
    expectColumn(2, "24", 24, 24); // Bemidji's medium count in the second installation
    EXPECT_EQ(count(1), 14);
    EXPECT_EQ(count(2), 15);
}

TEST_F(ChooserTest, AChosenRaceFileOfTheWrongLengthEndsTheProgram) {
    test_support::writeFile(race_data_file::pathIn(dir.file(secondName)), "short");
    choose(1);
    EXPECT_TRUE(form->terminated());
    EXPECT_FALSE(shown());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Panic! Wrong size of race.bin! Aborting!");
}

// The chooser has the focus as the window opens, and Tab goes round its list and its OK, not into the grid behind.
TEST_F(ChooserTest, TheChooserHasTheFocusAndKeepsTabWithinItself) {
    ASSERT_TRUE(waitUntilActive(form->window()));
    EXPECT_TRUE(hasFocus(list()));
    const struct {
        bool shift;
        platform::gui::Control* next;
    } steps[] = {{false, &button(8)}, {false, &list()}, {true, &button(8)}, {true, &list()}};
    for (const auto& step : steps) {
        press(form->window(), Key::Tab, step.shift);
        EXPECT_TRUE(hasFocus(*step.next)) << step.next->name();
    }

    press(form->window(), Key::Home);
    press(form->window(), Key::Down);
    press(form->window(), Key::Tab);
    press(form->window(), Key::Space);
    expectEditing();
    EXPECT_EQ(edit(1).text(), "14");
    EXPECT_TRUE(hasFocus(bar(1))) << "the grid's first control, as the chooser goes";
}

} // namespace
} // namespace editor::testing
