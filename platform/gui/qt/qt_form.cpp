#include "qt_form.h"

#include "platform/gui/dialogs.h"
#include "qt_controls.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QScreen>

namespace platform::gui {

FormWindow::FormWindow(const FormSettings& settings, Dialogs& dialogs)
    : dialogs_(dialogs), centred_(!settings.position) {
    setObjectName(QString::fromStdString(settings.name));
    setWindowTitle(QString::fromStdString(settings.caption));
    setFont(qtFont(settings.font));
    if (settings.border == Border::Fixed) {
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        setFixedSize(settings.width, settings.height);
    } else {
        outerSize_ = QSize(settings.width, settings.height);
        resize(outerSize_);
    }
    if (settings.position) move(settings.position->x, settings.position->y);
}

void FormWindow::showEvent(QShowEvent* event) {
    if (centred_) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            const Point corner = centredIn({area.x(), area.y(), area.width(), area.height()}, width(), height());
            move(corner.x, corner.y);
        }
    }
    QWidget::showEvent(event);
    if (outerSize_.isValid()) QTimer::singleShot(0, this, &FormWindow::fitOuterSize);
}

// A window manager frames the window some time after it is shown, and it arrives at its place then.
void FormWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    fitOuterSize();
}

// The outer size includes the frame, which is known only once a window manager has put one around the window;
// without one there is none. Fitted once: later the size is the user's.
void FormWindow::fitOuterSize() {
    if (!outerSize_.isValid() || !isVisible()) return;
    const QSize frame = frameGeometry().size() - size();
    if (frame.isNull()) return;
    resize(outerSize_ - frame);
    outerSize_ = QSize();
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
    : dialogs_(dialogs), window_(std::make_unique<FormWindow>(settings, dialogs)) {}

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
    return add<QtListBox>(name, place);
}

void QtForm::setTabOrder(const std::vector<Control*>& order) {
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(widgetOf(*order[i - 1]), widgetOf(*order[i]));
    if (!order.empty()) widgetOf(*order.front())->setFocus();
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
