#include "finder_window_fixture.h"

#include <QSignalSpy>

namespace finder::testing {
namespace {

TEST_F(FinderWindowTest, OpensWithItsCaptionPlaceAndOuterSizeAndStaysSizeable) {
    createShown();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Scout Kestrel!"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->frameGeometry() == QRect(254, 204, 696, 480); }))
        << "outer geometry " << form->frameGeometry().x() << "," << form->frameGeometry().y() << " "
        << form->frameGeometry().width() << "x" << form->frameGeometry().height();
    EXPECT_NE(form->minimumSize(), form->maximumSize());

    // Growing the window moves nothing.
    form->resize(900, 700);
    EXPECT_EQ(form->Button2->geometry(), QRect(520, 376, 153, 49));
    EXPECT_EQ(form->ListBox2->geometry(), QRect(136, 112, 513, 225));
}

TEST_F(FinderWindowTest, ControlsSitAtTheirPlacesWithTheirTextsAndFonts) {
    makeTree({"d/race.bin"});
    roots = {at("d")};
    createShown();
    scan();
    struct Control {
        QWidget* widget;
        const char* name;
        QRect geometry;
        const char* text; // caption; nothing for a list box
        const char* family;
        int pixels;
        bool bold;
    };
    auto caption = [](QWidget* w) {
        if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
        return qobject_cast<QPushButton*>(w)->text();
    };
    const Control controls[] = {
        {form->Label1, "Label1", {24, 24, 641, 25}, nullptr, "Arial", 21, true},
        {form->Label4, "Label4", {24, 56, 641, 17}, nullptr, "Arial", 16, true},
        {form->Label2, "Label2", {48, 88, 80, 21}, "Drives:", "Arial", 16, true},
        {form->Label3, "Label3", {136, 88, 161, 21}, "Kestrel installations:", "Arial", 16, true},
        {form->ListBox1, "ListBox1", {48, 112, 73, 225}, nullptr, "MS Sans Serif", 11, false},
        {form->ListBox2, "ListBox2", {136, 112, 513, 225}, nullptr, "MS Sans Serif", 11, false},
        {form->Button1, "Button1", {16, 376, 65, 49}, "&Go!", "Arial", 21, true},
        {form->Button3, "Button3", {96, 376, 185, 49}, "&Remove from list", "Arial", 21, true},
        {form->Button4, "Button4", {296, 376, 209, 49}, "E&xit without saving", "Arial", 21, true},
        {form->Button2, "Button2", {520, 376, 153, 49}, "&Save and Exit", "Arial", 21, true},
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.widget, nullptr);
        EXPECT_EQ(c.widget, form->findChild<QWidget*>(QString::fromLatin1(c.name)));
        EXPECT_EQ(c.widget->geometry(), c.geometry);
        if (c.text) {
            EXPECT_EQ(caption(c.widget).toStdString(), c.text);
        }
        EXPECT_EQ(c.widget->font().family().toStdString(), c.family);
        EXPECT_EQ(c.widget->font().pixelSize(), c.pixels);
        EXPECT_EQ(c.widget->font().bold(), c.bold);
        if (auto* label = qobject_cast<QLabel*>(c.widget)) {
            EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
            EXPECT_FALSE(label->wordWrap());
        }
        if (auto* list = qobject_cast<QListWidget*>(c.widget)) {
            EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
            EXPECT_FALSE(list->isSortingEnabled());
            ASSERT_EQ(list->count(), 1);
            EXPECT_EQ(list->visualItemRect(list->item(0)).height(), 13);
        }
        if (auto* button = qobject_cast<QPushButton*>(c.widget)) {
            EXPECT_FALSE(button->isDefault() || button->autoDefault());
        }
    }
}

TEST_F(FinderWindowTest, FocusStartsOnGoAndTabFollowsTheTabOrder) {
    createShown();
    EXPECT_EQ(QApplication::focusWidget(), form->Button1);
    const QWidget* order[] = {form->Button2, form->ListBox1, form->ListBox2,
                              form->Button3, form->Button4,  form->Button1};
    for (const QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
}

TEST_F(FinderWindowTest, AltAndTheMarkedLetterClicksEachButton) {
    createShown();
    const struct {
        QPushButton* button;
        Qt::Key key;
    } keys[] = {
        {form->Button1, Qt::Key_G}, {form->Button3, Qt::Key_R}, {form->Button4, Qt::Key_X}, {form->Button2, Qt::Key_S}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.button->objectName().toStdString());
        // Only the click is of interest here; two of the commands would close the window.
        QSignalSpy clicks(k.button, &QPushButton::clicked);
        QObject::disconnect(k.button, &QPushButton::clicked, form.get(), nullptr);
        QTest::keyClick(form.get(), k.key, Qt::AltModifier);
        // The button is shown pressed for a moment before it clicks.
        EXPECT_TRUE(QTest::qWaitFor([&] { return clicks.count() == 1; }));
    }
}

TEST_F(FinderWindowTest, TheFirstActivationListsTheDrivesOnceInTheirOrder) {
    roots = {at("a"), at("b")};
    createShown();
    EXPECT_EQ(items(form->ListBox1), roots);

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(items(form->ListBox1), roots);
    EXPECT_EQ(driveListings, 1);
}

// A window manager may keep a started program from taking the focus, so Go! can come before any activation.
TEST_F(FinderWindowTest, GoBeforeAnyActivationListsTheDrivesFirstAndSearchesThem) {
    makeTree({"a/race.bin"});
    roots = {at("a")};
    create();
    ASSERT_FALSE(form->isActiveWindow());
    scan();
    EXPECT_EQ(items(form->ListBox1), roots);
    EXPECT_EQ(items(form->ListBox2), std::vector<std::string>{at("a/race.bin")});

    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(driveListings, 1);
    EXPECT_EQ(items(form->ListBox1), roots);
}

} // namespace
} // namespace finder::testing
