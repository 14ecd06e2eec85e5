#include "editor_window_fixture.h"

#include <QStyle>
#include <QStyleOptionSlider>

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

    // Replaces the box's whole text by typing, as a user selecting it all would.
    void retype(int n, const char* keys) {
        edit(n)->setFocus();
        QTest::keyClick(edit(n), Qt::Key_A, Qt::ControlModifier);
        if (*keys)
            QTest::keyClicks(edit(n), QString::fromLatin1(keys));
        else
            QTest::keyClick(edit(n), Qt::Key_Delete);
    }

    void clickThumb(int n) {
        QStyleOptionSlider option;
        option.initFrom(bar(n));
        option.orientation = Qt::Horizontal;
        option.minimum = bar(n)->minimum();
        option.maximum = bar(n)->maximum();
        option.sliderPosition = bar(n)->position();
        option.sliderValue = bar(n)->value();
        option.tickPosition = bar(n)->tickPosition();
        const QPoint thumb =
            bar(n)->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, bar(n)).center();
        QTest::mouseClick(bar(n), Qt::LeftButton, {}, thumb);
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
        EXPECT_EQ(edit(3)->text(), c.text);
        EXPECT_EQ(count(3), c.laps);
        EXPECT_EQ(bar(3)->position(), c.position);
        EXPECT_EQ(dialogs.errorBoxes, c.errors);
        EXPECT_EQ(count(4), 14) << "the neighbour is untouched";
        dialogs.errorBoxes.clear();
    }
}

TEST_F(LapGridTest, SliderActionsWriteTheBoxAndTheCount) {
    bar(2)->setFocus();
    QTest::keyClick(bar(2), Qt::Key_PageUp);
    EXPECT_EQ(edit(2)->text(), "15");
    EXPECT_EQ(count(2), 15);
    QTest::keyClick(bar(2), Qt::Key_End);
    QTest::keyClick(bar(2), Qt::Key_Right); // at the end of the range the handler still runs
    EXPECT_EQ(edit(2)->text(), "30");
    EXPECT_EQ(count(2), 30);
}

TEST_F(LapGridTest, ALockedColumnFollowsTypingVerbatim) {
    lock(1)->setChecked(true);
    retype(3, "07");
    expectColumn(1, "07", 7, 7);
    EXPECT_EQ(count(10), 22) << "other columns stay";
}

TEST_F(LapGridTest, ALockedColumnFollowsASlider) {
    lock(2)->setChecked(true);
    bar(10)->setFocus();
    QTest::keyClick(bar(10), Qt::Key_Left);
    QTest::keyClick(bar(10), Qt::Key_PageDown);
    QTest::keyClick(bar(10), Qt::Key_PageDown);
    QTest::keyClick(bar(10), Qt::Key_PageDown);
    expectColumn(2, "12", 12, 12);
    EXPECT_EQ(count(1), 11);
}

TEST_F(LapGridTest, CheckingALockAlignsNothingUntilAThumbClick) {
    lock(1)->setChecked(true);
    EXPECT_EQ(count(1), 11);
    EXPECT_EQ(count(8), 18);
    clickThumb(3);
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
    EXPECT_EQ(edit(20)->text(), "150");
    EXPECT_EQ(bar(20)->position(), 30);
    EXPECT_EQ(count(20), 150);
    edit(20)->setFocus();
    QTest::keyClick(edit(20), Qt::Key_End);
    QTest::keyClick(edit(20), '9');
    EXPECT_EQ(edit(20)->text(), "150") << "typing may not make it longer";
    EXPECT_EQ(count(20), 150);
}

} // namespace
} // namespace editor::testing
