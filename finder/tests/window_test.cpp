#include "finder_window_fixture.h"
#include "test_support/gui/screen_check.h"
#include "test_support/gui/tested_window.h"

namespace finder::testing {
namespace {

// The screen tests run at the scaling that the program chooses for its window.
[[maybe_unused]] const bool tested = test_support::gui::registerTestedWindow(designOf(TForm1::windowSettings()));

using platform::gui::Bold;
using platform::gui::Rect;

TEST_F(FinderWindowTest, OpensWithItsCaptionPlaceAndOuterSizeAndStaysSizeable) {
    createShown();
    EXPECT_EQ(form->window().caption(), "Scout Kestrel!");
    const Rect outer{254, 204, 696, 480};
    ASSERT_TRUE(waitFor([&] { return outerPlace(form->window()) == outer; }))
        << "outer geometry " << outerPlace(form->window()).left << "," << outerPlace(form->window()).top << " "
        << outerPlace(form->window()).width << "x" << outerPlace(form->window()).height;
    EXPECT_TRUE(sizeable(form->window()));

    // Growing the window moves nothing.
    resize(form->window(), 900, 700);
    EXPECT_EQ(form->Button2->place(), (Rect{520, 376, 153, 49}));
    EXPECT_EQ(form->ListBox2->place(), (Rect{136, 112, 513, 225}));
}

TEST_F(FinderWindowTest, OpensOnTheScreenWithEveryControlAndItsTextInside) {
    createShown();
    expectOnScreen(form->window());
}

TEST_F(FinderWindowTest, ControlsSitAtTheirPlacesWithTheirTextsAndFonts) {
    createShown();
    struct Control {
        const platform::gui::Control* control;
        const char* name;
        Rect place;
        const char* text; // caption; nothing for a list box
        platform::gui::Font font;
    };
    auto caption = [](const platform::gui::Control* c) {
        if (auto* label = dynamic_cast<const platform::gui::Label*>(c)) return label->text();
        return dynamic_cast<const platform::gui::Button*>(c)->caption();
    };
    const Control controls[] = {
        {form->Label1, "Label1", {24, 24, 641, 25}, "Kestrel Installation Finder", {"Arial", 21, Bold}},
        {form->Label4,
         "Label4",
         {24, 56, 641, 17},
         "Click \"Go!\" to start scanning your drives!",
         {"Arial", 16, Bold}},
        {form->Label2, "Label2", {48, 88, 80, 21}, "Drives:", {"Arial", 16, Bold}},
        {form->Label3, "Label3", {136, 88, 161, 21}, "Kestrel installations:", {"Arial", 16, Bold}},
        {form->ListBox1, "ListBox1", {48, 112, 73, 225}, nullptr, {"MS Sans Serif", 11}},
        {form->ListBox2, "ListBox2", {136, 112, 513, 225}, nullptr, {"MS Sans Serif", 11}},
        {form->Button1, "Button1", {16, 376, 65, 49}, "&Go!", {"Arial", 21, Bold}},
        {form->Button3, "Button3", {96, 376, 185, 49}, "&Remove from list", {"Arial", 21, Bold}},
        {form->Button4, "Button4", {296, 376, 209, 49}, "E&xit without saving", {"Arial", 21, Bold}},
        {form->Button2, "Button2", {520, 376, 153, 49}, "&Save and Exit", {"Arial", 21, Bold}},
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.control, nullptr);
        EXPECT_EQ(c.control->name(), c.name);
        EXPECT_EQ(c.control->place(), c.place);
        if (c.text) {
            EXPECT_EQ(caption(c.control), c.text);
        }
        EXPECT_EQ(c.control->font(), c.font);
        EXPECT_TRUE(c.control->visible());
        EXPECT_TRUE(c.control->enabled());
    }
}

TEST_F(FinderWindowTest, FocusStartsOnGoAndTabFollowsTheTabOrder) {
    createShown();
    EXPECT_TRUE(hasFocus(*form->Button1));
    const platform::gui::Control* order[] = {form->Button2, form->ListBox1, form->ListBox2,
                                             form->Button3, form->Button4,  form->Button1};
    for (const platform::gui::Control* next : order) {
        press(form->window(), Key::Tab);
        EXPECT_TRUE(hasFocus(*next)) << next->name();
    }
}

TEST_F(FinderWindowTest, AltAndTheMarkedLetterRunsEachButtonsCommand) {
    const struct {
        char letter;
        bool scanFirst; // and select the one hit
        std::function<bool()> done;
    } keys[] = {
        {'g', false, [this] { return !form->scanning() && items(form->ListBox2).size() == 1; }},
        {'r', true, [this] { return form->ListBox2->count() == 0; }},
        {'x', true, [this] { return !shown() && !std::filesystem::exists(registryPath()); }},
        {'s', true, [this] { return !shown() && std::filesystem::exists(registryPath()); }},
    };
    makeTree({"d/race.bin"});
    roots = {at("d")};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.letter);
        std::filesystem::remove_all(configHome());
        createShown();
        if (k.scanFirst) {
            scan();
            pickRow(*form->ListBox2, 0);
        }
        // The button is shown pressed for a moment before it clicks.
        pressAccessKey(form->window(), k.letter);
        EXPECT_TRUE(waitFor(k.done));
    }
}

TEST_F(FinderWindowTest, TheFirstActivationListsTheDrivesOnceInTheirOrder) {
    roots = {at("a"), at("b")};
    createShown();
    EXPECT_EQ(items(form->ListBox1), roots);

    const auto other =
        platform::gui::makeForm({"Other", "Other", platform::gui::Border::Fixed, 100, 50, {}, {}}, dialogs);
    other->show();
    ASSERT_TRUE(activate(*other));
    ASSERT_TRUE(activate(form->window()));
    EXPECT_EQ(items(form->ListBox1), roots);
    EXPECT_EQ(driveListings, 1);
}

// A window manager may keep a started program from taking the focus, so Go! can come before any activation.
TEST_F(FinderWindowTest, GoBeforeAnyActivationListsTheDrivesFirstAndSearchesThem) {
    makeTree({"a/race.bin"});
    roots = {at("a")};
    create();
    ASSERT_EQ(driveListings, 0);
    scan();
    EXPECT_EQ(items(form->ListBox1), roots);
    EXPECT_EQ(items(form->ListBox2), std::vector<std::string>{at("a/race.bin")});

    form->window().show();
    ASSERT_TRUE(waitUntilActive(form->window()));
    EXPECT_EQ(driveListings, 1);
    EXPECT_EQ(items(form->ListBox1), roots);
}

} // namespace
} // namespace finder::testing
