#include "track_bar.h"

#include "dialogs.h"

#include <QSignalBlocker>

namespace platform::gui {

TrackBar::TrackBar(QWidget* parent, Dialogs& dialogs, int minimum, int maximum, int pageStep)
    : QSlider(Qt::Horizontal, parent), dialogs_(dialogs) {
    setRange(minimum, maximum);
    setSingleStep(1);
    setPageStep(pageStep);
    setTickPosition(QSlider::TicksBelow);
    setTickInterval(1);
    setValue(minimum);
    connect(this, &QAbstractSlider::actionTriggered, this, &TrackBar::userScrolled);
    connect(this, &QAbstractSlider::sliderReleased, this, &TrackBar::userScrolled);
}

void TrackBar::setPosition(int position) {
    const QSignalBlocker quiet(this);
    setValue(position);
}

void TrackBar::userScrolled() {
    if (onChange_)
        dialogs_.runUserEvent(onChange_);
}

} // namespace platform::gui
