#include "platform/gui/qt/scale_choice.h"

#include <gtest/gtest.h>

namespace platform::gui {
namespace {

TEST(ScaleChoiceTest, TheDesktopsScalingHoldsWhereTheDesignFitsElseTheLargestQuarterStepThatFits) {
    const WindowDesign editor{{685, 570}, false, std::nullopt};
    const WindowDesign finder{{696, 480}, true, Point{254, 204}};
    const struct {
        const char* name;
        WindowDesign design;
        Rect area; // logical pixels at the ratio
        double ratio;
        double fitting;
    } cases[] = {
        {"fits at 100 %", editor, {0, 0, 1280, 800}, 1, 1},
        {"fits at 150 %", editor, {0, 0, 1280, 680}, 1.5, 1.5},
        {"1280 x 800 at 150 %: 125 %", editor, {0, 0, 853, 533}, 1.5, 1.25},
        {"a netbook at 200 %: one design pixel per device pixel", editor, {0, 0, 512, 300}, 2, 1},
        {"1280 x 800 at 200 %: 125 %", editor, {0, 0, 640, 400}, 2, 1.25},
        {"a resizable window by its outer size", finder, {0, 0, 640, 400}, 2, 1.5},
        {"smaller than the design even at 100 %: 100 %", editor, {0, 0, 400, 300}, 2, 1},
        {"below 100 % the desktop's scaling holds", editor, {0, 0, 1600, 1200}, 0.5, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(fittingRatio(c.design, c.area, c.ratio), c.fitting);
    }
}

} // namespace
} // namespace platform::gui
