#pragma once

namespace platform::gui {

// Where the system draws Arial with neither Arial nor a font of its metrics, the Liberation Sans fonts that come
// with the programs (in fonts/ beside the programs' folder, as the portable archive lays them out) are added, so
// that the windows look as designed. Needs the application object.
void addBundledFonts();

} // namespace platform::gui
