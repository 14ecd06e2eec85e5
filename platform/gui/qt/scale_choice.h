#pragma once

#include "platform/gui/placement.h"

#include <string>

namespace platform::gui {

// Qt scales every window of a program alike, its style's parts with it, and fixes that scaling as the application
// object is made. A window that does not fit the work area at the desktop's scaling is laid out smaller, and would
// then show the style's parts larger than its layout and fonts rounded to whole pixels of a scaling it is not laid
// out for. So the program runs at the largest scaling at which its main window fits, its layout at the design's
// own 96 dpi.

// The device pixels per logical pixel for the design, given the screen's work area in logical pixels at the
// desktop's `ratio`: that ratio where the design fits, else the largest quarter step below it at which it fits,
// never less than one device pixel per design pixel. The frame is the design's, as a window manager's is not known
// before a window is shown.
double fittingRatio(const WindowDesign& design, const Rect& workArea, double ratio);

// Sets QT_SCALE_FACTOR, before the application object is made, for the scaling at which `design` fits the screen
// it opens on, asking Qt for the screen through an application object of its own. Gives the user's setting back
// once the program's application object has read it, so that programs started from this one see the desktop's.
class ScaleChoice {
public:
    ScaleChoice(int argc, char** argv, const WindowDesign& design);
    ScaleChoice(const ScaleChoice&) = delete;
    ScaleChoice& operator=(const ScaleChoice&) = delete;
    // Call once the application object is made.
    void giveBackUserSetting() const;

private:
    bool changed_ = false;
    bool userHadOne_ = false;
    std::string userSetting_;
};

} // namespace platform::gui
