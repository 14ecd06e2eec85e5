#include "game_places.h"

#include "json_strings.h"
#include "launcher_files.h"
#include "place_paths.h"
#include "steam_libraries.h"
#include "yaml_entries.h"

#include <set>

namespace finder {
namespace {

// The folders the launchers' own folders are found from.
struct UserFolders {
    std::string home; // empty when HOME names no absolute folder: nothing is looked for in it then
    std::string dataHome;
    std::string configHome;
};

std::string absoluteVariable(const shared::Environment& variables, const char* name) {
    const auto value = variables(name);
    return value && value->starts_with('/') ? *value : std::string();
}

UserFolders userFolders(const shared::Environment& variables) {
    UserFolders folders;
    folders.home = absoluteVariable(variables, "HOME");
    // An XDG variable that is unset or relative counts as its default, as the XDG rules say.
    folders.dataHome = absoluteVariable(variables, "XDG_DATA_HOME");
    if (folders.dataHome.empty() && !folders.home.empty()) folders.dataHome = folders.home + "/.local/share";
    folders.configHome = absoluteVariable(variables, "XDG_CONFIG_HOME");
    if (folders.configHome.empty() && !folders.home.empty()) folders.configHome = folders.home + "/.config";
    return folders;
}

class PlaceList {
public:
    explicit PlaceList(std::string home) : home_(std::move(home)) {}

    // A place as a launcher's file names it.
    void add(std::string_view text) {
        if (auto place = absolutePlace(text, home_); place && known_.insert(*place).second)
            places_.push_back(std::move(*place));
    }
    // A place below one of the user's folders, when that is known.
    void addBelow(const std::string& folder, std::string_view relative) {
        if (!folder.empty()) add(joinPlace(folder, relative));
    }

    std::vector<std::string> take() { return std::move(places_); }

private:
    std::string home_;
    std::set<std::string> known_;
    std::vector<std::string> places_;
};

// Steam keeps its folder at ~/.local/share/Steam, with ~/.steam/steam a link to it (or the folder itself, on older
// installations); the Flatpak Steam has a home of its own under ~/.var/app. Each library's games lie in
// steamapps/common, and the Wine prefix that Proton makes for each game in steamapps/compatdata/<app id>/pfx.
void addSteam(PlaceList& places, const UserFolders& folders) {
    std::vector<std::string> steamFolders;
    if (!folders.home.empty()) steamFolders.push_back(folders.home + "/.steam/steam");
    if (!folders.dataHome.empty()) steamFolders.push_back(folders.dataHome + "/Steam");
    if (!folders.home.empty())
        steamFolders.push_back(folders.home + "/.var/app/com.valvesoftware.Steam/.local/share/Steam");
    std::vector<std::string> libraries;
    std::set<std::string> known;
    for (const auto& steam : steamFolders)
        for (auto& library : steamLibraries(steam, folders.home))
            if (known.insert(library).second) libraries.push_back(std::move(library));
    for (const auto& library : libraries)
        places.add(joinPlace(library, "steamapps/common"));
    for (const auto& library : libraries) {
        const std::string compatData = joinPlace(library, "steamapps/compatdata");
        for (const auto& app : subfoldersOf(compatData))
            places.add(joinPlace(joinPlace(compatData, app), "pfx"));
    }
}

// Lutris keeps its settings in ~/.config/lutris, or in ~/.local/share/lutris since it moved them there: system.yml
// says where new games go (system: game_path:, ~/Games when unset), and each game's file in games/ names its Wine
// prefix (game: prefix:).
void addLutris(PlaceList& places, const UserFolders& folders) {
    std::vector<std::string> lutrisFolders;
    for (const auto& base : {folders.configHome, folders.dataHome})
        if (!base.empty()) lutrisFolders.push_back(base + "/lutris");
    std::vector<std::string> gamePaths;
    for (const auto& lutris : lutrisFolders) {
        for (const auto& file : launcherFilesIn(lutris + "/games", ".yml"))
            if (const auto text = readLauncherFile(file))
                if (const auto prefix = yamlValue(readYamlEntries(*text), {"game", "prefix"})) places.add(*prefix);
        if (const auto text = readLauncherFile(lutris + "/system.yml"))
            if (const auto gamePath = yamlValue(readYamlEntries(*text), {"system", "game_path"}))
                gamePaths.push_back(*gamePath);
    }
    if (gamePaths.empty()) places.addBelow(folders.home, "Games");
    for (const auto& gamePath : gamePaths)
        places.add(gamePath);
}

// Heroic, native in ~/.config/heroic or as a Flatpak: each game's settings in GamesConfig/<app>.json name its
// prefix (winePrefix); config.json names the folder of new prefixes (defaultWinePrefix), the prefix of games that
// keep the default settings (winePrefix) and the folder of new games (defaultInstallPath); the stores' lists of
// installed games name each game's folder (install_path), which lies outside its prefix. By default prefixes go to
// ~/Games/Heroic/Prefixes and games to ~/Games/Heroic.
void addHeroic(PlaceList& places, const UserFolders& folders) {
    std::vector<std::string> heroicFolders;
    if (!folders.configHome.empty()) heroicFolders.push_back(folders.configHome + "/heroic");
    if (!folders.home.empty())
        heroicFolders.push_back(folders.home + "/.var/app/com.heroicgameslauncher.hgl/config/heroic");
    auto addValues = [&](const std::string& file, std::initializer_list<std::string_view> keys) {
        const auto text = readLauncherFile(file);
        if (!text) return;
        const auto members = readJsonStrings(*text);
        for (const auto key : keys)
            for (const auto& value : jsonValues(members, key))
                places.add(value);
    };
    for (const auto& heroic : heroicFolders) {
        for (const auto& file : launcherFilesIn(heroic + "/GamesConfig", ".json"))
            addValues(file, {"winePrefix"});
        addValues(heroic + "/gog_store/installed.json", {"install_path"});
        addValues(heroic + "/legendaryConfig/legendary/installed.json", {"install_path"});
        addValues(heroic + "/config.json", {"defaultWinePrefix", "winePrefix", "defaultInstallPath"});
    }
    places.addBelow(folders.home, "Games/Heroic/Prefixes");
    places.addBelow(folders.home, "Games/Heroic");
}

} // namespace

std::vector<std::string> gamePlaces(const shared::Environment& variables) {
    const UserFolders folders = userFolders(variables);
    PlaceList places(folders.home);
    addSteam(places, folders);
    if (const auto prefix = variables("WINEPREFIX")) places.add(*prefix);
    places.addBelow(folders.home, ".wine");
    addLutris(places, folders);
    // Bottles keeps one folder per bottle, native or as a Flatpak.
    places.addBelow(folders.dataHome, "bottles/bottles");
    places.addBelow(folders.home, ".var/app/com.usebottles.bottles/data/bottles/bottles");
    addHeroic(places, folders);
    places.addBelow(folders.home, ".PlayOnLinux/wineprefix");
    places.addBelow(folders.home, ".cxoffice");
    // winetricks makes named prefixes here.
    places.addBelow(folders.dataHome, "wineprefixes");
    return places.take();
}

} // namespace finder
