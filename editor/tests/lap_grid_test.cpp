#include "editor_window_fixture.h"

namespace editor::testing {
namespace {

// The window over one installation whose cells hold 10 * column + row.
class LapGridTest : public EditorWindowTest {
protected:
    void SetUp() override {
        oneInstallation();
        create();
        ASSERT_FALSE(form->terminated());
    }
};

TEST_F(LapGridTest, TypedTextsAndWhatTheyLeave) {
    struct Case {
        const char* name;
        const char* keys;
        const char* text;
        std::int32_t laps;
        int position;
        std::vector<std::string> errors;
    } cases[] = {
        {"45 passes 4 on its way", "45", "45", 45, 30, {}},
        {"zero", "0", "0", 0, 1, {}},
        {"a lone minus", "-", "-", 13, 13, {"'-' ist kein gültiger Integerwert."}},
        {"minus then 5", "-5", "-5", -5, 1, {"'-' ist kein gültiger Integerwert."}},
        {"a letter", "a", "a", 13, 13, {"'a' ist kein gültiger Integerwert."}},
        {"emptied", "", "", 13, 13, {}},
        {"hexadecimal", "$F", "$F", 15, 15, {"'$' ist kein gültiger Integerwert."}},
        {"a third character is refused", "123", "12", 12, 12, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        retype(3, c.keys);
        EXPECT_EQ(edit(3).text(), c.text);
        EXPECT_EQ(count(3), c.laps);
        EXPECT_EQ(bar(3).position(), c.position);
        EXPECT_EQ(dialogs.errorBoxes, c.errors);
        EXPECT_EQ(count(4), 14) << "the neighbour is untouched";
        dialogs.errorBoxes.clear();
    }
}

TEST_F(LapGridTest, SliderActionsWriteTheBoxAndTheCount) {
    press(bar(2), pageKey(true));
    EXPECT_EQ(edit(2).text(), "15");
    EXPECT_EQ(count(2), 15);
    press(bar(2), Key::End);
    press(bar(2), Key::Right); // at the end of the range the handler still runs
    EXPECT_EQ(edit(2).text(), "30");
    EXPECT_EQ(count(2), 30);
}

TEST_F(LapGridTest, ALockedColumnFollowsTypingVerbatim) {
    click(lock(1));
    retype(3, "07");
    expectColumn(1, "07", 7, 7);
    EXPECT_EQ(count(10), 22) << "other columns stay";
}

TEST_F(LapGridTest, ALockedColumnFollowsASlider) {
    click(lock(2));
    for (Key key : {Key::Left, pageKey(false), pageKey(false), pageKey(false)})
        press(bar(10), key);
    expectColumn(2, "12", 12, 12);
    EXPECT_EQ(count(1), 11);
}

TEST_F(LapGridTest, ALockedColumnFollowsADrag) {
    click(lock(3));
    drag(bar(17), 5);
    expectColumn(3, "5", 5, 5);
    EXPECT_EQ(count(9), 21) << "other columns stay";
}

TEST_F(LapGridTest, CheckingALockAlignsNothingUntilAThumbClick) {
    click(lock(1));
    EXPECT_EQ(count(1), 11);
    EXPECT_EQ(count(8), 18);
    clickThumb(bar(3));
    expectColumn(1, "13", 13, 13);
}

TEST_F(LapGridTest, DefaultPutsBackEveryCountWhateverTheBoxesShowed) {
    retype(5, "x");
    retype(6, "");
    retype(20, "4");
    dialogs.errorBoxes.clear();
    click(2);
    expectColumn(1, "3", 3, 3);
    expectColumn(2, "8", 8, 8);
    expectColumn(3, "20", 20, 20);
    EXPECT_TRUE(dialogs.errorBoxes.empty());
}

TEST_F(LapGridTest, ACountOfOneHundredOrMoreFromTheProgramShowsInFull) {
    oneInstallation(RaceBytes().distinctCounts().count(4, RaceLength::Long, 150));
    create();
    EXPECT_EQ(edit(20).text(), "150");
    EXPECT_EQ(bar(20).position(), 30);
    EXPECT_EQ(count(20), 150);
    press(edit(20), Key::End);
    type(edit(20), "9");
    EXPECT_EQ(edit(20).text(), "150") << "typing may not make it longer";
    EXPECT_EQ(count(20), 150);
}

} // namespace
} // namespace editor::testing
