#include "platform/gui/track_bar.h"
#include "test_support/recording_dialogs.h"

#include <QTest>
#include <gtest/gtest.h>

using platform::gui::TrackBar;

namespace {

struct TrackBarTest : ::testing::Test {
    test_support::RecordingDialogs dialogs;
    TrackBar bar{nullptr, dialogs, 1, 30, 3};
    std::vector<int> seen;

    void SetUp() override {
        bar.setGeometry(0, 0, 105, 25);
        bar.setChangeHandler([this] { seen.push_back(bar.position()); });
        bar.show();
    }
};

TEST_F(TrackBarTest, ProgramPositionIsClampedAndRunsNothing) {
    bar.setPosition(12);
    bar.setPosition(99);
    EXPECT_EQ(bar.position(), 30);
    bar.setPosition(-5);
    EXPECT_EQ(bar.position(), 1);
    EXPECT_TRUE(seen.empty());
}

TEST_F(TrackBarTest, EveryUserActionRunsHandlerWithTheNewPositionAlsoAtTheEnds) {
    bar.setPosition(10);
    QTest::keyClick(&bar, Qt::Key_Right);
    QTest::keyClick(&bar, Qt::Key_PageUp);
    QTest::keyClick(&bar, Qt::Key_Home);
    QTest::keyClick(&bar, Qt::Key_Left); // already at 1
    bar.setPosition(30);
    QTest::keyClick(&bar, Qt::Key_PageUp); // already at 30
    EXPECT_EQ(seen, (std::vector<int>{11, 14, 1, 1, 30}));
}

TEST_F(TrackBarTest, ReleaseOfTheThumbRunsHandler) {
    bar.setPosition(5);
    emit bar.sliderPressed();
    emit bar.sliderReleased();
    EXPECT_EQ(seen, (std::vector<int>{5}));
}

} // namespace
