#include "finder/game_places.h"
#include "finder/launcher_files.h"
#include "test_support/temp_dir.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

namespace finder {
namespace {

namespace fs = std::filesystem;

// A home of its own, and a disk beside it for what lies outside the home.
class GamePlacesTest : public ::testing::Test {
protected:
    // Puts a file with the text into the home (or, for a path that starts with "/", there), with its folders.
    void write(const std::string& path, const std::string& text) {
        const fs::path file = path.starts_with('/') ? path : home.file(path);
        fs::create_directories(file.parent_path());
        test_support::writeFile(file.string(), text);
    }
    void makeFolder(const std::string& path) { fs::create_directories(path.starts_with('/') ? path : home.file(path)); }

    std::vector<std::string> places(std::map<std::string, std::string> variables = {}) {
        variables.emplace("HOME", home.path());
        return gamePlaces([&](const std::string& name) -> std::optional<std::string> {
            const auto it = variables.find(name);
            return it == variables.end() ? std::nullopt : std::optional(it->second);
        });
    }

    // The home's paths for names below it.
    std::vector<std::string> inHome(std::initializer_list<const char*> names) const {
        std::vector<std::string> paths;
        for (const char* name : names)
            paths.push_back(home.file(name));
        return paths;
    }

    test_support::TempDir home;
    test_support::TempDir disk;
};

// What every home lists when no launcher's file says more, in order: Steam's three folders, ~/.wine, the Lutris
// games folder, Bottles native and Flatpak, Heroic's prefixes and games, PlayOnLinux, CrossOver, winetricks.
const std::initializer_list<const char*> kDefaults = {
    ".steam/steam/steamapps/common",
    ".local/share/Steam/steamapps/common",
    ".var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/common",
    ".wine",
    "Games",
    ".local/share/bottles/bottles",
    ".var/app/com.usebottles.bottles/data/bottles/bottles",
    "Games/Heroic/Prefixes",
    "Games/Heroic",
    ".PlayOnLinux/wineprefix",
    ".cxoffice",
    ".local/share/wineprefixes",
};

TEST_F(GamePlacesTest, AHomeWithoutLaunchersGivesTheirDefaults) {
    EXPECT_EQ(places(), inHome(kDefaults));
    // Relative XDG folders count as unset.
    EXPECT_EQ(places({{"XDG_DATA_HOME", "data"}, {"XDG_CONFIG_HOME", "config"}}), inHome(kDefaults));
    EXPECT_EQ(places({{"XDG_DATA_HOME", disk.file("data")}, {"XDG_CONFIG_HOME", disk.file("config")}}),
              (std::vector<std::string>{
                  home.file(".steam/steam/steamapps/common"), disk.file("data/Steam/steamapps/common"),
                  home.file(".var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/common"), home.file(".wine"),
                  home.file("Games"), disk.file("data/bottles/bottles"),
                  home.file(".var/app/com.usebottles.bottles/data/bottles/bottles"), home.file("Games/Heroic/Prefixes"),
                  home.file("Games/Heroic"), home.file(".PlayOnLinux/wineprefix"), home.file(".cxoffice"),
                  disk.file("data/wineprefixes")}));
    // Without a home, only what the variables name absolutely.
    EXPECT_EQ(gamePlaces([&](const std::string& name) -> std::optional<std::string> {
                  if (name == "WINEPREFIX") return disk.file("prefix/");
                  if (name == "XDG_DATA_HOME") return disk.file("data");
                  return std::nullopt;
              }),
              (std::vector<std::string>{disk.file("data/Steam/steamapps/common"), disk.file("prefix"),
                                        disk.file("data/bottles/bottles"), disk.file("data/wineprefixes")}));
}

TEST_F(GamePlacesTest, EveryLauncherNamesItsPlacesInOrder) {
    const std::string library = disk.file("SteamLibrary");
    // Steam at home, with a second library on the other disk; ~/.steam/steam links to it, as Steam makes it.
    write(".local/share/Steam/steamapps/libraryfolders.vdf",
          "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + home.file(".local/share/Steam") +
              "\"\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" + library + "/\"\n\t}\n}\n");
    makeFolder(".local/share/Steam/steamapps/compatdata/30/pfx");
    makeFolder(library + "/steamapps/compatdata/20/pfx");
    makeFolder(library + "/steamapps/compatdata/10/pfx");
    fs::create_directories(home.file(".steam"));
    fs::create_directory_symlink("../.local/share/Steam", home.file(".steam/steam"));
    // The Flatpak Steam's older file in config/.
    write(".var/app/com.valvesoftware.Steam/.local/share/Steam/config/libraryfolders.vdf",
          "\"LibraryFolders\" { \"TimeNextStatsReport\" \"1\" \"1\" \"" + disk.file("Flat") + "\" }");
    // Lutris, its settings in both of its homes.
    write(".config/lutris/system.yml", "system:\n  game_path: " + disk.file("Lutris") + "\n");
    write(".config/lutris/games/b-1.yml", "game:\n  prefix: " + disk.file("Lutris/b") + "\nrunner: wine\n");
    write(".config/lutris/games/native-2.yml", "game:\n  exe: /usr/games/x\nrunner: linux\n");
    write(".config/lutris/games/notes.txt", "game:\n  prefix: /not/read\n");
    write(".local/share/lutris/games/a-3.yml", "game:\n  prefix: '~/Games/a'\n");
    // Heroic, native and as a Flatpak.
    write(".config/heroic/GamesConfig/Sugar.json",
          R"({"Sugar": {"winePrefix": ")" + home.file("Games/Heroic/Prefixes/default/Sugar") + R"("}})");
    write(".config/heroic/gog_store/installed.json",
          R"({"installed": [{"install_path": ")" + disk.file("Heroic/Gog") + R"("}]})");
    write(".config/heroic/config.json", R"({"defaultSettings": {"defaultInstallPath": ")" + disk.file("Heroic") +
                                            R"(", "defaultWinePrefix": ")" + disk.file("Heroic/Prefixes") +
                                            R"(", "winePrefix": ")" + disk.file("Heroic/Prefixes/default") + R"("}})");
    write(".var/app/com.heroicgameslauncher.hgl/config/heroic/legendaryConfig/legendary/installed.json",
          R"({"Fortune": {"install_path": ")" + disk.file("Heroic/Epic") + R"("}})");

    const std::string compat = "/steamapps/compatdata/";
    EXPECT_EQ(places({{"WINEPREFIX", disk.file("prefix")}}),
              (std::vector<std::string>{
                  home.file(".steam/steam/steamapps/common"),
                  home.file(".local/share/Steam/steamapps/common"),
                  library + "/steamapps/common",
                  home.file(".var/app/com.valvesoftware.Steam/.local/share/Steam/steamapps/common"),
                  disk.file("Flat/steamapps/common"),
                  home.file(".steam/steam") + compat + "30/pfx",
                  home.file(".local/share/Steam") + compat + "30/pfx",
                  library + compat + "10/pfx",
                  library + compat + "20/pfx",
                  disk.file("prefix"),
                  home.file(".wine"),
                  disk.file("Lutris/b"),
                  home.file("Games/a"),
                  disk.file("Lutris"),
                  home.file(".local/share/bottles/bottles"),
                  home.file(".var/app/com.usebottles.bottles/data/bottles/bottles"),
                  home.file("Games/Heroic/Prefixes/default/Sugar"),
                  disk.file("Heroic/Gog"),
                  disk.file("Heroic/Prefixes"),
                  disk.file("Heroic/Prefixes/default"),
                  disk.file("Heroic"),
                  disk.file("Heroic/Epic"),
                  home.file("Games/Heroic/Prefixes"),
                  home.file("Games/Heroic"),
                  home.file(".PlayOnLinux/wineprefix"),
                  home.file(".cxoffice"),
                  home.file(".local/share/wineprefixes"),
              }));
}

// Files that name nothing usable leave the defaults: malformed, relative, or not the launcher's at all.
TEST_F(GamePlacesTest, LauncherFilesThatNameNothingLeaveTheDefaults) {
    write(".config/lutris/system.yml", std::string("\0\xff\x01system:\n\tgame_path: /tab\n", 28));
    write(".config/lutris/games/a-1.yml", "game:\n  prefix: \"" + disk.file("never closed") + "\n");
    write(".local/share/lutris/games/b-2.yml", "game:\n  prefix: Games/relative\n");
    write(".config/heroic/config.json", R"({"defaultSettings": {"defaultInstallPath": ")" + disk.file("cut"));
    write(".config/heroic/GamesConfig/x.json", R"({"x": {"winePrefix": 5, "prefix": "/not/this"}})");
    write(".config/heroic/gog_store/installed.json", std::string(kMaxLauncherFileBytes + 1, '{'));
    EXPECT_EQ(places(), inHome(kDefaults));
}

// Whatever libraryfolders.vdf holds, Steam's own folder stays a library, and the list comes at once.
TEST_F(GamePlacesTest, SteamLibrariesFromFilesGoodAndBad) {
    const std::string steam = home.file(".local/share/Steam");
    const std::string vdf = ".local/share/Steam/steamapps/libraryfolders.vdf";
    const std::string second = disk.file("SteamLibrary");
    const std::string good =
        R"("libraryfolders" { "0" { "path" ")" + steam + R"(" } "1" { "path" ")" + second + R"(" } })";
    struct Case {
        const char* name;
        std::function<void()> make;
        std::vector<std::string> libraries;
    } cases[] = {
        {"missing", [] {}, {steam}},
        {"as Steam writes it", [&] { write(vdf, good); }, {steam, second}},
        {"a library that names itself",
         [&] { write(vdf, R"("libraryfolders" { "0" { "path" ")" + steam + R"(/" } })"); },
         {steam}},
        {"relative and empty paths", [&] { write(vdf, R"("libraryfolders" { "1" "SteamLibrary" "2" "" })"); }, {steam}},
        {"cut short in the second library", [&] { write(vdf, good.substr(0, good.find(second) + 3)); }, {steam}},
        {"an unclosed quote after the second library",
         [&] { write(vdf, good + R"( "x" "never closed)"); },
         {steam, second}},
        {"binary", [&] { write(vdf, std::string("\0\x01\xff\"{{}\"\x80", 9)); }, {steam}},
        {"too big to be Steam's", [&] { write(vdf, good + "//" + std::string(kMaxLauncherFileBytes, 'x')); }, {steam}},
        {"a folder in the file's place", [&] { makeFolder(vdf); }, {steam}},
        {"a pipe in the file's place",
         [&] {
             fs::create_directories(home.file(".local/share/Steam/steamapps"));
             ASSERT_EQ(::mkfifo(home.file(vdf).c_str(), 0600), 0);
         },
         {steam}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(home.file(".local"));
        c.make();
        std::vector<std::string> libraries;
        for (const auto& place : places()) {
            const std::string common = "/steamapps/common";
            if (place.ends_with(common) && place.find("/.steam/") == std::string::npos &&
                place.find("/.var/") == std::string::npos)
                libraries.push_back(place.substr(0, place.size() - common.size()));
        }
        EXPECT_EQ(libraries, c.libraries);
    }
}

} // namespace
} // namespace finder
