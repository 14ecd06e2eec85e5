#pragma once

#include <QSlider>
#include <functional>

namespace platform::gui {

class Dialogs;

// A horizontal slider whose change handler runs on every scroll action of the user (keys, clicks, wheel, the
// release that ends a drag), also at the ends of the range, and never for a position the program sets.
class TrackBar : public QSlider {
    Q_OBJECT
public:
    TrackBar(QWidget* parent, Dialogs& dialogs, int minimum, int maximum, int pageStep);

    void setChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }
    // During a user action the new position is already known while value() still holds the old one.
    int position() const { return sliderPosition(); }
    // Clamped into the range; runs no handler.
    void setPosition(int position);

private:
    void userScrolled();

    Dialogs& dialogs_;
    std::function<void()> onChange_;
};

} // namespace platform::gui
