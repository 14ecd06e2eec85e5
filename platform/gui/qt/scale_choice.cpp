#include "scale_choice.h"

#include "qt_look.h"
#include "work_area.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace platform::gui {
namespace {

constexpr const char* kScaleFactor = "QT_SCALE_FACTOR";

// The factor Qt takes from QT_SCALE_FACTOR: one where the setting is missing or not a positive number.
double userFactor(const char* setting) {
    bool ok = false;
    const double factor = setting ? QByteArray(setting).toDouble(&ok) : 1;
    return ok && factor > 0 ? factor : 1;
}

} // namespace

double fittingRatio(const WindowDesign& design, const Rect& workArea, double ratio) {
    const auto logical = [ratio](int devicePixels) { return static_cast<int>(std::ceil(devicePixels / ratio)); };
    const Frame frame{logical(kDesignFrame.left), logical(kDesignFrame.top), logical(kDesignFrame.right),
                      logical(kDesignFrame.bottom)};
    const int leastDpi = static_cast<int>(std::ceil(96 / ratio));
    const int dpi = placeOnScreen(design, {workArea, 96, leastDpi}, frame).dpi;
    if (dpi >= 96) return ratio;
    // A window laid out at `dpi` fits; at the scaling that makes that layout the design's own, so does the design.
    return std::max(1.0, std::floor(ratio * dpi / 96 * 4) / 4);
}

ScaleChoice::ScaleChoice(int argc, char** argv, const WindowDesign& design) {
    const char* user = std::getenv(kScaleFactor);
    userHadOne_ = user != nullptr;
    if (user) userSetting_ = user;
    if (design.size.width <= 0 || design.size.height <= 0) return;
    double ratio = 1;
    Rect area;
    {
        // Qt takes out of the arguments what it reads; the program's own application object reads them all again.
        std::vector<char*> arguments(argv, argv + argc);
        arguments.push_back(nullptr);
        int count = argc;
        const QGuiApplication probe(count, arguments.data());
        const QScreen* screen =
            design.corner ? QGuiApplication::screenAt(QPoint(design.corner->x, design.corner->y)) : nullptr;
        if (!screen) screen = QGuiApplication::primaryScreen();
        if (!screen) return;
        ratio = screen->devicePixelRatio();
        area = rectOf(workArea(*screen));
    }
    const double fitting = fittingRatio(design, area, ratio);
    if (fitting == ratio) return;
    ::setenv(kScaleFactor, QByteArray::number(userFactor(user) * fitting / ratio, 'g', 12).constData(), 1);
    changed_ = true;
}

void ScaleChoice::giveBackUserSetting() const {
    if (!changed_) return;
    if (userHadOne_)
        ::setenv(kScaleFactor, userSetting_.c_str(), 1);
    else
        ::unsetenv(kScaleFactor);
}

} // namespace platform::gui
