// What the Qt back-end makes of a control beyond its place, text and font: the look of the system's own.
#include "platform/gui/qt/qt_controls.h"
#include "platform/gui/qt/qt_form.h"
#include "test_support/recording_dialogs.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace platform::gui {
namespace {

struct QtControlsTest : ::testing::Test {
    test_support::RecordingDialogs dialogs;
    std::unique_ptr<Form> form =
        makeForm({"Form1", "Test", Border::Sizeable, 696, 480, Point{254, 204}, {"MS Sans Serif", 11}}, dialogs);
};

TEST_F(QtControlsTest, LabelsAreCentredAndWrapOnlyWhenAsked) {
    for (bool wrap : {false, true}) {
        SCOPED_TRACE(wrap);
        auto* label = static_cast<QLabel*>(
            widgetOf(form->addLabel("Label1", {24, 24, 641, 25}, "Kestrel", {{"Arial", 21, Bold}, {}, {}, wrap})));
        EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        EXPECT_EQ(label->wordWrap(), wrap);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
}

TEST_F(QtControlsTest, ListBoxesTakeOneSelectionKeepTheirOrderAndRowsOfThirteenPixels) {
    ListBox& list = form->addListBox("ListBox1", {48, 112, 73, 225});
    list.add("/b");
    list.add("/a");
    form->show();
    auto* widget = static_cast<QListWidget*>(widgetOf(list));
    EXPECT_EQ(widget->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_FALSE(widget->isSortingEnabled());
    EXPECT_EQ(list.item(0), "/b");
    EXPECT_EQ(widget->visualItemRect(widget->item(0)).height(), 13);
    EXPECT_EQ(list.font(), (Font{"MS Sans Serif", 11}));
}

TEST_F(QtControlsTest, NoButtonIsTheDefaultOne) {
    auto* button = static_cast<QPushButton*>(
        widgetOf(form->addButton("Button1", {16, 376, 65, 49}, "&Go!", {{"Arial", 21, Bold}}, [] {})));
    EXPECT_FALSE(button->isDefault());
    EXPECT_FALSE(button->autoDefault());
}

TEST_F(QtControlsTest, ListItemsKeepTheirBytes) {
    ListBox& list = form->addListBox("ListBox2", {136, 112, 513, 225});
    const std::string path = "/games/second\xE9";
    list.add(path);
    EXPECT_EQ(list.item(0), path);
}

} // namespace
} // namespace platform::gui
