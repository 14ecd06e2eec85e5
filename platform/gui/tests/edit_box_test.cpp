#include "form_fixture.h"
#include "platform/errors/errors.h"

#include <stdexcept>

namespace platform::gui::testing {
namespace {

using test_support::gui::Key;
using test_support::gui::press;
using test_support::gui::selectAll;
using test_support::gui::type;

struct EditBoxTest : FormTest {
    EditBox& box = form->addEditBox("Edit1", {8, 8, 33, 22}, {"Arial", 13, Bold}, 2);
    std::vector<std::string> seen;

    void SetUp() override {
        box.setChangeHandler([this] { seen.push_back(box.text()); });
        form->show();
    }
};

TEST_F(EditBoxTest, ProgramTextRunsHandlerOnlyWhenItDiffers) {
    box.setText("12");
    box.setText("12");
    box.setText("");
    EXPECT_EQ(seen, (std::vector<std::string>{"12", ""}));
}

TEST_F(EditBoxTest, ProgramTextNestsInsideTheCallAndPassesErrorsToTheCaller) {
    EditBox& other = form->addEditBox("Edit2", {48, 8, 33, 22}, {"Arial", 13, Bold}, 2);
    int depth = 0;
    box.setChangeHandler([&] {
        ++depth;
        other.setText(box.text() + "b");
    });
    other.setChangeHandler([&] {
        EXPECT_EQ(depth, 1) << "the second handler runs inside the first";
        throw platform::EConvertError("bad");
    });
    EXPECT_THROW(box.setText("a"), platform::EConvertError);
    EXPECT_TRUE(dialogs.errorBoxes.empty());
}

TEST_F(EditBoxTest, TypingRunsHandlerPerChangeAndReportsErrorsInTheBox) {
    type(box, "45");
    EXPECT_EQ(seen, (std::vector<std::string>{"4", "45"}));
    box.setChangeHandler([] { throw platform::EConvertError("'x' ist kein gültiger Integerwert"); });
    press(box, Key::Backspace);
    EXPECT_EQ(dialogs.errorBoxes, (std::vector<std::string>{"'x' ist kein gültiger Integerwert."}));
}

TEST_F(EditBoxTest, TypingIsLimitedWhileALongerProgramTextShowsInFull) {
    box.setText("150");
    EXPECT_EQ(box.text(), "150");
    press(box, Key::End);
    type(box, "4");
    EXPECT_EQ(box.text(), "150");
    press(box, Key::Left, true);
    type(box, "9");
    if (test_support::gui::controlFacts().limitRefusesWhole)
        EXPECT_EQ(box.text(), "150") << "replacing one character still leaves three";
    else
        EXPECT_EQ(box.text(), "15") << "the selection goes, and the 9 does not fit";
    box.setText("150");
    press(box, Key::End);
    press(box, Key::Backspace);
    type(box, "9");
    EXPECT_EQ(box.text(), "15");
    selectAll(box);
    type(box, "123");
    EXPECT_EQ(box.text(), "12");
}

} // namespace
} // namespace platform::gui::testing
