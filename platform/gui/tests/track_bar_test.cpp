#include "form_fixture.h"

namespace platform::gui::testing {
namespace {

using test_support::gui::Key;
using test_support::gui::press;

struct TrackBarTest : FormTest {
    TrackBar& bar = form->addTrackBar("TrackBar1", {8, 8, 105, 25}, {1, 30, 3});
    std::vector<int> seen;

    void SetUp() override {
        bar.setChangeHandler([this] { seen.push_back(bar.position()); });
        form->show();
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
    const auto facts = test_support::gui::controlFacts();
    const Key towardsMaximum = test_support::gui::pageKey(true);
    bar.setPosition(10);
    press(bar, Key::Right);
    press(bar, towardsMaximum);
    press(bar, Key::Home);
    press(bar, Key::Left); // already at 1
    bar.setPosition(30);
    press(bar, towardsMaximum); // already at 30
    if (facts.endKeysNotify)
        EXPECT_EQ(seen, (std::vector<int>{11, 14, 1, 1, 30}));
    else
        EXPECT_EQ(seen, (std::vector<int>{11, 14, 1})) << "this track bar stays silent at the ends";
}

TEST_F(TrackBarTest, AClickOnTheThumbRunsHandler) {
    bar.setPosition(5);
    test_support::gui::clickThumb(bar);
    EXPECT_EQ(seen, (std::vector<int>{5}));
}

TEST_F(TrackBarTest, ADragRunsHandlerOnTheWayAndOnceMoreOnTheRelease) {
    bar.setPosition(5);
    test_support::gui::drag(bar, 12);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.back(), 12);
    EXPECT_EQ(seen[seen.size() - 2], 12) << "the release repeats the last position";
    EXPECT_EQ(bar.position(), 12);
}

} // namespace
} // namespace platform::gui::testing
