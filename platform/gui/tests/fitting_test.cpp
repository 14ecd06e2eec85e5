#include "platform/gui/fitting.h"

#include <gtest/gtest.h>

#include <optional>

namespace platform::gui {
namespace {

// A control whose text needs a fixed room at any scaling, which shows what it was given.
class FakeControl final : public Fitting {
public:
    FakeControl(Rect place, Size neededRoom) : Fitting(place, Font{"Arial", 16, Bold}), neededRoom_(neededRoom) {}
    using Fitting::designWidth;
    using Fitting::fitText;

    std::optional<Font> shownFont;
    std::optional<Rect> shownBox;
    mutable Rect measuredIn;

private:
    Size needed(const Rect& box) const override {
        measuredIn = box;
        return neededRoom_;
    }
    void applyFont(const Font& font) override { shownFont = font; }
    void applyBox(const Rect& box) override { shownBox = box; }

    Size neededRoom_;
};

TEST(FittingTest, ScalesThePlaceAndFontAndGrowsTheBoxInsideTheClientArea) {
    const struct {
        const char* name;
        int dpi;
        Size needed;
        Rect scaled;
        Rect box;
    } cases[] = {
        {"as designed", 96, {50, 17}, {600, 20, 80, 17}, {600, 20, 80, 17}},
        {"scaled edges, room enough", 144, {100, 20}, {900, 30, 120, 26}, {900, 30, 120, 26}},
        {"wider text: grown about its middle, kept inside", 144, {200, 30}, {900, 30, 120, 26}, {820, 30, 200, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeControl control({600, 20, 80, 17}, c.needed);
        control.fit(c.dpi, {1020, 700});
        EXPECT_EQ(control.shownFont, (Font{"Arial", 16 * c.dpi / 96, Bold}));
        EXPECT_EQ(control.measuredIn, c.scaled) << "the text is measured in the scaled place";
        EXPECT_EQ(control.shownBox, c.box);
    }
}

TEST(FittingTest, AChangedTextIsFittedAtTheLayoutsScalingOnceThereIsALayout) {
    FakeControl control({10, 10, 40, 17}, {100, 17});
    control.fitText();
    EXPECT_FALSE(control.shownBox) << "before the first layout the place as designed holds";
    control.fit(192, {400, 300});
    control.shownBox.reset();
    control.fitText();
    EXPECT_EQ(control.shownBox, (Rect{10, 20, 100, 34}));
}

TEST(FittingTest, AWidthMeasuredBackIsNeverNarrowerThanTheText) {
    FakeControl control({0, 0, 10, 10}, {});
    EXPECT_EQ(control.designWidth(100), 100);
    control.fit(144, {100, 100});
    EXPECT_EQ(control.designWidth(150), 100);
    EXPECT_EQ(control.designWidth(151), 101);
    EXPECT_EQ(control.designWidth(149.5), 100);
}

} // namespace
} // namespace platform::gui
