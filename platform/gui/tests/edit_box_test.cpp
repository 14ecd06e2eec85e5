#include "platform/errors.h"
#include "platform/gui/edit_box.h"
#include "test_support/recording_dialogs.h"

#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

using platform::gui::EditBox;

namespace {

struct EditBoxTest : ::testing::Test {
    test_support::RecordingDialogs dialogs;
    EditBox box{nullptr, dialogs, 2};
    std::vector<std::string> seen;

    void SetUp() override {
        box.setChangeHandler([this] { seen.push_back(box.text()); });
        box.show();
    }
};

TEST_F(EditBoxTest, ProgramTextRunsHandlerOnlyWhenItDiffers) {
    box.setText("12");
    box.setText("12");
    box.setText("");
    EXPECT_EQ(seen, (std::vector<std::string>{"12", ""}));
}

TEST_F(EditBoxTest, ProgramTextNestsInsideTheCallAndPassesErrorsToTheCaller) {
    EditBox other{nullptr, dialogs, 2};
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
    QTest::keyClicks(&box, QStringLiteral("45"));
    EXPECT_EQ(seen, (std::vector<std::string>{"4", "45"}));
    box.setChangeHandler([] { throw platform::EConvertError("'x' ist kein gültiger Integerwert"); });
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(dialogs.errorBoxes, (std::vector<std::string>{"'x' ist kein gültiger Integerwert."}));
}

TEST_F(EditBoxTest, TypingIsLimitedWhileALongerProgramTextShowsInFull) {
    box.setText("150");
    EXPECT_EQ(box.text(), "150");
    QTest::keyClick(&box, Qt::Key_End);
    QTest::keyClick(&box, '4');
    EXPECT_EQ(box.text(), "150");
    QTest::keyClick(&box, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(&box, '9');
    EXPECT_EQ(box.text(), "150") << "replacing one character still leaves three";
    QTest::keyClick(&box, Qt::Key_End);
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClicks(&box, QStringLiteral("9"));
    EXPECT_EQ(box.text(), "15");
    QTest::keyClick(&box, 'A', Qt::ControlModifier);
    QTest::keyClicks(&box, QStringLiteral("123"));
    EXPECT_EQ(box.text(), "12");
}

} // namespace
