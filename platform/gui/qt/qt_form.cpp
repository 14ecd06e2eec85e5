#include "qt_form.h"

#include "platform/gui/dialogs.h"
#include "platform/gui/scaling.h"
#include "qt_controls.h"
#include "qt_look.h"
#include "work_area.h"
#include "x11_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QMetaObject>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace platform::gui {
namespace {

// How long a shown window looks for the frame that a window manager puts around it; without a window manager
// there is none.
constexpr qint64 kFrameWatchMilliseconds = 10000;

} // namespace

FormWindow::FormWindow(const FormSettings& settings, Dialogs& dialogs,
                       const std::vector<std::unique_ptr<Control>>& controls)
    : dialogs_(dialogs), settings_(settings), controls_(controls) {
    setObjectName(qtText(settings.name));
    setWindowTitle(qtText(settings.caption));
    setFont(qtFont(settings.font));
    if (settings.border == Border::Fixed) {
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        setFixedSize(settings.width, settings.height);
    } else {
        resize(settings.width, settings.height);
    }
    frameWatch_.setInterval(25);
    QObject::connect(&frameWatch_, &QTimer::timeout, this, &FormWindow::lookForFrame);
}

// Placed before the window system has the window, which it then makes in its place: weston's window manager for
// Xwayland takes the place that a window has when it is first mapped and keeps none that the window asks for
// before, however asked.
void FormWindow::setVisible(bool visible) {
    if (visible && !isVisible()) place(frame());
    QWidget::setVisible(visible);
}

// A frame that the window system knows at once is taken now: a move before the watch found it would otherwise be
// undone by the placing that finding it brings.
void FormWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    lookForFrame();
    if (frameKnown_) return;
    frameWatchStart_.start();
    frameWatch_.start();
}

// A window manager frames the window some time after it is shown. The window may move then, when the frame takes
// the place asked for, or not, when the client area does; Qt tells the widget nothing else of it. So the window
// looks for its frame for a while, and places itself again once, when it has one.
void FormWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    lookForFrame();
    leaveControlsBesideThePointer();
}

// A control that moves away from a still pointer, with its window or in a new layout, hears of no leave from the
// window system: its hover highlight would stay until the pointer moved again. It is told of the leave here; the
// control that the pointer is over now hears of it on the pointer's next move.
void FormWindow::leaveControlsBesideThePointer() {
    const QPoint pointer = QCursor::pos();
    for (const auto& control : controls_) {
        QWidget* widget = dynamic_cast<QtWidgetHolder&>(*control).widget();
        const QPoint at = widget->mapFromGlobal(pointer);
        if (!widget->underMouse() || widget->rect().contains(at)) continue;
        widget->setAttribute(Qt::WA_UnderMouse, false);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(widget, &leave);
        QHoverEvent hoverLeave(QEvent::HoverLeave, QPointF(-1, -1), pointer, at);
        QApplication::sendEvent(widget, &hoverLeave);
        widget->update();
    }
}

void FormWindow::lookForFrame() {
    if (frameKnown_ || !isVisible()) return;
    const Frame known = frame();
    // While a window manager takes the window in, Qt may report a frame smaller than the window.
    const bool framed = known != Frame{} && known.left >= 0 && known.top >= 0 && known.right >= 0 && known.bottom >= 0;
    if (!framed) {
        if (frameWatch_.isActive() && frameWatchStart_.hasExpired(kFrameWatchMilliseconds)) frameWatch_.stop();
        return;
    }
    frameKnown_ = true;
    frameWatch_.stop();
    place(known);
}

// Asked of the window system each time. On X, of the server: Qt reads a frame once, and may keep one that it saw
// while a window manager was still taking the window in, or none where the manager announces none.
Frame FormWindow::frame() const {
    const QWindow* window = windowHandle();
    if (!window) return {};
    if (onX11()) {
        const Frame device = x11Frame(*window);
        const qreal ratio = window->devicePixelRatio();
        const auto logical = [ratio](int pixels) { return static_cast<int>(std::ceil(pixels / ratio)); };
        return {logical(device.left), logical(device.top), logical(device.right), logical(device.bottom)};
    }
    const QMargins margins = window->frameMargins();
    return {margins.left(), margins.top(), margins.right(), margins.bottom()};
}

// Places are logical pixels: the desktop's scaling is Qt's, and a layout at 96 dpi is the design at that scaling.
void FormWindow::place(const Frame& frame) {
    const QScreen* screen =
        settings_.position ? QGuiApplication::screenAt(QPoint(settings_.position->x, settings_.position->y)) : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const WindowDesign design = designOf(settings_);
    const int leastDpi = static_cast<int>(std::ceil(96 / screen->devicePixelRatio()));
    const Placement placed = placeOnScreen(design, {rectOf(workArea(*screen)), 96, leastDpi}, frame);

    setFont(qtFont(scaled(settings_.font, placed.dpi)));
    for (const auto& control : controls_)
        dynamic_cast<Fitting&>(*control).fit(placed.dpi, placed.client);
    if (settings_.border == Border::Fixed) setFixedSize(placed.client.width, placed.client.height);
    // The client area's place, not the frame's: Qt would take the frame's margins from the widget, which may not
    // have seen the frame yet.
    setGeometry(placed.outer.left + frame.left, placed.outer.top + frame.top, placed.client.width,
                placed.client.height);
    leaveControlsBesideThePointer();
}

void FormWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && onActivate) dialogs_.runUserEvent(onActivate);
    QWidget::changeEvent(event);
}

void FormWindow::closeEvent(QCloseEvent* event) {
    if (onClose) dialogs_.runUserEvent(onClose);
    QWidget::closeEvent(event);
}

QtForm::QtForm(const FormSettings& settings, Dialogs& dialogs)
    : dialogs_(dialogs), window_(std::make_unique<FormWindow>(settings, dialogs, controls_)) {}

template <class C, class... Args> C& QtForm::add(Args&&... args) {
    auto control = std::make_unique<C>(window_.get(), dialogs_, std::forward<Args>(args)...);
    C& made = *control;
    controls_.push_back(std::move(control));
    return made;
}

Label& QtForm::addLabel(const std::string& name, Rect place, const std::string& text, const Look& look) {
    return add<QtLabel>(name, place, text, look);
}

Button& QtForm::addButton(const std::string& name, Rect place, const std::string& caption, const Look& look,
                          std::function<void()> click) {
    return add<QtButton>(name, place, caption, look, std::move(click));
}

CheckBox& QtForm::addCheckBox(const std::string& name, Rect place, const std::string& caption, const Font& font) {
    return add<QtCheckBox>(name, place, caption, font);
}

EditBox& QtForm::addEditBox(const std::string& name, Rect place, const Font& font, int typingLimit) {
    return add<QtEditBox>(name, place, font, typingLimit);
}

TrackBar& QtForm::addTrackBar(const std::string& name, Rect place, TrackBarRange range) {
    return add<QtTrackBar>(name, place, range);
}

ListBox& QtForm::addListBox(const std::string& name, Rect place) {
    return add<QtListBox>(name, place, window_->settings().font);
}

void QtForm::setTabOrder(const std::vector<Control*>& order) {
    // Tab passes over a widget without TabFocus; the chain links the order's widgets in a row, so it cycles.
    for (const auto& control : controls_) {
        QWidget* widget = widgetOf(*control);
        const bool listed = std::find(order.begin(), order.end(), control.get()) != order.end();
        const int policy = listed ? widget->focusPolicy() | Qt::TabFocus : widget->focusPolicy() & ~Qt::TabFocus;
        widget->setFocusPolicy(static_cast<Qt::FocusPolicy>(policy));
    }
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(widgetOf(*order[i - 1]), widgetOf(*order[i]));
    if (!order.empty()) widgetOf(*order.front())->setFocus();
}

std::vector<Control*> QtForm::controls() const {
    std::vector<Control*> all;
    for (const auto& control : controls_)
        all.push_back(control.get());
    return all;
}

std::string QtForm::caption() const {
    return window_->windowTitle().toStdString();
}

void QtForm::show() {
    window_->show();
}

void QtForm::close() {
    window_->close();
}

bool QtForm::visible() const {
    return window_->isVisible();
}

void QtForm::setActivationHandler(std::function<void()> handler) {
    window_->onActivate = std::move(handler);
}

void QtForm::setCloseHandler(std::function<void()> handler) {
    window_->onClose = std::move(handler);
}

void QtForm::post(std::function<void()> call) {
    // Queued calls from one thread to one receiver arrive in the order they were made, and die with the receiver.
    QMetaObject::invokeMethod(window_.get(), std::move(call), Qt::QueuedConnection);
}

void QtForm::startTimer(int milliseconds, std::function<void()> tick) {
    timer_.disconnect();
    QObject::connect(&timer_, &QTimer::timeout, window_.get(), std::move(tick));
    timer_.start(milliseconds);
}

void QtForm::stopTimer() {
    timer_.stop();
}

QWidget* widgetOf(const Form& form) {
    return dynamic_cast<const QtForm&>(form).widget();
}

std::unique_ptr<Form> makeForm(const FormSettings& settings, Dialogs& dialogs) {
    return std::make_unique<QtForm>(settings, dialogs);
}

} // namespace platform::gui
