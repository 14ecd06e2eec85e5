#pragma once

#include "shared/registry_location.h"

#include <string>
#include <vector>

namespace finder {

// The folders where game launchers keep games and Wine prefixes on this system, in the order to search them,
// read from the launchers' own files (and on Windows from the registry), which are never written. A place may be
// missing, unreadable, a link, inside another place, or named twice: the search passes over those itself.
//
// Absolute paths without a trailing separator, each text once. Most likely places first: Steam libraries'
// steamapps/common, then their Proton prefixes (compatdata/*/pfx), then Wine, Lutris, Bottles, Heroic,
// PlayOnLinux, CrossOver and winetricks prefixes on Linux; Steam libraries, GOG's games and the install folders of
// the uninstall entries on Windows. A few small file reads and folder listings, no walk; a malformed file gives
// what it names before the fault, or nothing.
//
// `variables` answers HOME, WINEPREFIX, XDG_DATA_HOME and XDG_CONFIG_HOME on Linux (the XDG defaults where those
// two are unset or relative); Windows asks the registry and no variable.
std::vector<std::string> gamePlaces(const shared::Environment& variables);

} // namespace finder
