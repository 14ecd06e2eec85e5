#include "fitting.h"

#include "scaling.h"

namespace platform::gui {

void Fitting::fit(int dpi, Size client) {
    dpi_ = dpi;
    client_ = client;
    applyFont(scaled(font_, dpi));
    fitText();
}

void Fitting::fitText() {
    if (!client_) return;
    const Rect box = scaled(place_, dpi_);
    applyBox(grownToShow(box, needed(box), *client_));
}

int Fitting::designWidth(double units) const {
    return unscaled(units, dpi_);
}

} // namespace platform::gui
