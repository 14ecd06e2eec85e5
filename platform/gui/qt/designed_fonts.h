#pragma once

#include <QString>
#include <string>

namespace platform::gui {

// The windows are laid out for Arial (and the old window font, MS Sans Serif, whose place Arial takes). Every Qt
// build carries Liberation Sans 2, Arial's metric twin, as resources under :/fonts/, and draws it in their place,
// so that every desktop shows the same text whatever fonts it has, Arial, an older Liberation Sans or none of them.
// Needs the application object.
void addDesignedFonts();

// The family drawn for a family that a layout names.
QString drawnFamily(const std::string& layoutFamily);

} // namespace platform::gui
