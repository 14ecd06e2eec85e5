#include "game_places.h"

#include "place_paths.h"
#include "registry_values_windows.h"
#include "steam_libraries.h"

#include <set>

namespace finder {
namespace {

class PlaceList {
public:
    void add(const std::optional<std::string>& text, std::string_view below = {}) {
        if (!text) return;
        auto place = absolutePlace(*text, {});
        if (!place) return;
        if (!below.empty()) place = joinPlace(*place, below);
        if (known_.insert(*place).second) places_.push_back(std::move(*place));
    }

    std::vector<std::string> take() { return std::move(places_); }

private:
    std::set<std::string> known_;
    std::vector<std::string> places_;
};

constexpr RegistryView kViews[] = {RegistryView::Bits64, RegistryView::Bits32};

// Steam's folder: where the user's Steam runs from (SteamPath, written with "/"), and where it was installed
// (InstallPath, which the 32-bit installer writes to the 32-bit view; both views are read, as everywhere here).
// Each library's games lie in steamapps\common.
void addSteam(PlaceList& places) {
    std::vector<std::string> libraries;
    std::set<std::string> known;
    std::vector<std::optional<std::string>> steamFolders = {
        registryText(RegistryHive::CurrentUser, "Software\\Valve\\Steam", "SteamPath", RegistryView::Bits64)};
    for (const RegistryView view : kViews)
        steamFolders.push_back(registryText(RegistryHive::LocalMachine, "SOFTWARE\\Valve\\Steam", "InstallPath", view));
    for (const auto& text : steamFolders) {
        const auto steam = text ? absolutePlace(*text, {}) : std::nullopt;
        if (!steam) continue;
        for (auto& library : steamLibraries(*steam, {}))
            if (known.insert(library).second) libraries.push_back(std::move(library));
    }
    for (const auto& library : libraries)
        places.add(library, "steamapps/common");
}

// GOG's installer records each game's folder under its id, in the 32-bit view as a 32-bit program does.
void addGog(PlaceList& places) {
    const std::string games = "SOFTWARE\\GOG.com\\Games";
    for (const RegistryView view : kViews)
        for (const auto& id : registrySubkeys(RegistryHive::LocalMachine, games, view))
            places.add(registryText(RegistryHive::LocalMachine, games + "\\" + id, "path", view));
}

// Installers that register the program for removal may name its folder (InstallLocation): for all users under the
// local machine, in each view, and for one user under the current user.
void addUninstallEntries(PlaceList& places) {
    const std::string uninstall = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
    for (const RegistryHive hive : {RegistryHive::LocalMachine, RegistryHive::CurrentUser})
        for (const RegistryView view : kViews)
            for (const auto& entry : registrySubkeys(hive, uninstall, view))
                places.add(registryText(hive, uninstall + "\\" + entry, "InstallLocation", view));
}

} // namespace

std::vector<std::string> gamePlaces(const shared::Environment& /*variables*/) {
    PlaceList places;
    addSteam(places);
    addGog(places);
    addUninstallEntries(places);
    return places.take();
}

} // namespace finder
