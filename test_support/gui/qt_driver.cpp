// The Qt back-end's hands: QTest's key and mouse events on the widgets behind the controls.
#include "driver.h"

#include "platform/gui/qt/qt_controls.h"
#include "platform/gui/qt/qt_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWindow>
#include <QtMath>

namespace test_support::gui {
namespace {

using platform::gui::widgetOf;

Qt::Key qtKey(Key key) {
    switch (key) {
    case Key::Left:
        return Qt::Key_Left;
    case Key::Right:
        return Qt::Key_Right;
    case Key::Up:
        return Qt::Key_Up;
    case Key::Down:
        return Qt::Key_Down;
    case Key::Home:
        return Qt::Key_Home;
    case Key::End:
        return Qt::Key_End;
    case Key::PageUp:
        return Qt::Key_PageUp;
    case Key::PageDown:
        return Qt::Key_PageDown;
    case Key::Backspace:
        return Qt::Key_Backspace;
    case Key::Delete:
        return Qt::Key_Delete;
    case Key::Tab:
        return Qt::Key_Tab;
    case Key::Space:
        return Qt::Key_Space;
    case Key::Enter:
        return Qt::Key_Return;
    }
    return Qt::Key_unknown;
}

QWidget* focused(platform::gui::Control& control) {
    QWidget* w = widgetOf(control);
    w->setFocus();
    return w;
}

// The centre of the thumb when it stands at `position`.
QPoint thumbAt(QSlider* slider, int position) {
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = position;
    option.sliderValue = slider->value();
    option.tickPosition = slider->tickPosition();
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider).center();
}

QSlider* sliderOf(platform::gui::TrackBar& bar) {
    return static_cast<QSlider*>(widgetOf(bar));
}

} // namespace

void type(platform::gui::Control& control, const std::string& characters) {
    QTest::keyClicks(focused(control), QString::fromStdString(characters));
}

void press(platform::gui::Control& control, Key key, bool shift) {
    QTest::keyClick(focused(control), qtKey(key), shift ? Qt::ShiftModifier : Qt::NoModifier);
}

void press(platform::gui::Form&, Key key, bool shift) {
    // Shift+Tab is the key Qt calls Backtab.
    const Qt::Key qt = shift && key == Key::Tab ? Qt::Key_Backtab : qtKey(key);
    QTest::keyClick(QApplication::focusWidget(), qt, shift ? Qt::ShiftModifier : Qt::NoModifier);
}

void selectAll(platform::gui::EditBox& box) {
    QTest::keyClick(focused(box), Qt::Key_A, Qt::ControlModifier);
}

void click(platform::gui::Button& button) {
    QTest::mouseClick(widgetOf(button), Qt::LeftButton);
}

void click(platform::gui::CheckBox& box) {
    auto* check = static_cast<QCheckBox*>(widgetOf(box));
    QStyleOptionButton option;
    option.initFrom(check);
    const QPoint indicator = check->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check).center();
    QTest::mouseClick(check, Qt::LeftButton, {}, indicator);
}

void clickThumb(platform::gui::TrackBar& bar) {
    QSlider* slider = sliderOf(bar);
    QTest::mouseClick(slider, Qt::LeftButton, {}, thumbAt(slider, slider->sliderPosition()));
}

void drag(platform::gui::TrackBar& bar, int position) {
    QSlider* slider = sliderOf(bar);
    const QPoint from = thumbAt(slider, slider->sliderPosition());
    const QPoint to = thumbAt(slider, position);
    QTest::mousePress(slider, Qt::LeftButton, {}, from);
    QTest::mouseMove(slider, (from + to) / 2);
    QTest::mouseMove(slider, to);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, to);
}

void pickRow(platform::gui::ListBox& list, int row) {
    auto* widget = static_cast<QListWidget*>(widgetOf(list));
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, widget->visualItemRect(widget->item(row)).center());
}

void pressAccessKey(platform::gui::Form& form, char letter) {
    const auto key = static_cast<Qt::Key>(Qt::Key_A + (letter - 'a'));
    QTest::keyClick(widgetOf(form), key, Qt::AltModifier);
}

void hover(const platform::gui::Control& control) {
    const QWidget* widget = widgetOf(control);
    QCursor::setPos(widget->mapToGlobal(widget->rect().center()));
}

std::optional<bool> showsHover(const platform::gui::Control& control) {
    // What a style reads for its hover highlight.
    return widgetOf(control)->underMouse();
}

ControlFacts controlFacts() {
    return {true, true, true};
}

bool waitFor(const std::function<bool()>& condition, int milliseconds) {
    return QTest::qWaitFor(condition, milliseconds);
}

bool waitUntilActive(platform::gui::Form& form) {
    return QTest::qWaitForWindowActive(widgetOf(form));
}

bool activate(platform::gui::Form& form) {
    widgetOf(form)->activateWindow();
    return QTest::qWaitForWindowActive(widgetOf(form));
}

bool hasFocus(const platform::gui::Control& control) {
    return QApplication::focusWidget() == widgetOf(control);
}

// The window system's own frame: the widget's may keep what it saw while a window manager took the window in.
platform::gui::Rect outerPlace(const platform::gui::Form& form) {
    const QWidget* window = widgetOf(form);
    return platform::gui::rectOf(window->windowHandle() ? window->windowHandle()->frameGeometry()
                                                        : window->frameGeometry());
}

platform::gui::Rect workArea(const platform::gui::Form& form) {
    return platform::gui::rectOf(widgetOf(form)->screen()->availableGeometry());
}

platform::gui::Size clientSize(const platform::gui::Form& form) {
    return {widgetOf(form)->width(), widgetOf(form)->height()};
}

platform::gui::Rect shownPlace(const platform::gui::Control& control) {
    return platform::gui::rectOf(widgetOf(control)->geometry());
}

platform::gui::Size textExtent(const platform::gui::Control& control) {
    const QWidget* widget = widgetOf(control);
    // Whole pixels of the text's own width: a font's advances are fractions of a pixel, which whole-pixel metrics
    // may round down.
    const QFontMetricsF metrics(widget->font());
    const auto ceiled = [](QSizeF size) { return QSize(qCeil(size.width()), qCeil(size.height())); };
    QSize extent;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        extent = label->wordWrap() ? QSize(label->width(), label->heightForWidth(label->width()))
                                   : ceiled(metrics.size(Qt::TextSingleLine, label->text()));
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        extent = ceiled(metrics.size(Qt::TextShowMnemonic, button->text()));
        if (qobject_cast<const QCheckBox*>(button))
            extent.rwidth() += button->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                               button->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    }
    return {extent.width(), extent.height()};
}

void resize(platform::gui::Form& form, int width, int height) {
    widgetOf(form)->resize(width, height);
}

void move(platform::gui::Form& form, int dx, int dy) {
    widgetOf(form)->move(widgetOf(form)->pos() + QPoint(dx, dy));
}

SidewaysExtent sidewaysExtent(const platform::gui::ListBox& list) {
    const auto* widget = static_cast<const QListWidget*>(widgetOf(list));
    const QScrollBar* bar = widget->horizontalScrollBar();
    return {bar->maximum() + bar->pageStep(), widget->viewport()->width()};
}

int rowTextWidth(const platform::gui::ListBox& list, int row) {
    const auto* widget = static_cast<const QListWidget*>(widgetOf(list));
    return widget->fontMetrics().horizontalAdvance(widget->item(row)->text());
}

bool sizeable(const platform::gui::Form& form) {
    return widgetOf(form)->minimumSize() != widgetOf(form)->maximumSize();
}

} // namespace test_support::gui
