#include "finder/game_places.h"
#include "finder/registry_values_windows.h"
#include "platform/text/wide_text_windows.h"
#include "test_support/temp_dir.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX 1
#include <windows.h>

namespace finder {
namespace {

const std::string kSteamKey = "Software\\Valve\\Steam";
const std::string kTestKey = "Software\\KestrelPlacesTest";
const std::string kUninstallEntry = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\KestrelPlacesTest";

void setText(const std::string& key, const std::string& name, const std::string& text, DWORD type = REG_SZ) {
    const std::wstring wide = platform::wideText(text);
    ASSERT_EQ(::RegSetKeyValueW(HKEY_CURRENT_USER, platform::wideText(key).c_str(), platform::wideText(name).c_str(),
                                type, wide.c_str(), static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
}

// The keys the test writes under the current user go again afterwards, and a Steam folder the user had comes back.
class RegistryGamePlacesTest : public ::testing::Test {
protected:
    void SetUp() override {
        steamPath_ = registryText(RegistryHive::CurrentUser, kSteamKey, "SteamPath", RegistryView::Bits64);
    }
    void TearDown() override {
        for (const auto& key : {kTestKey, kUninstallEntry})
            ::RegDeleteTreeW(HKEY_CURRENT_USER, platform::wideText(key).c_str());
        if (steamPath_)
            setText(kSteamKey, "SteamPath", *steamPath_);
        else
            ::RegDeleteKeyValueW(HKEY_CURRENT_USER, platform::wideText(kSteamKey).c_str(), L"SteamPath");
    }

    test_support::TempDir dir;

private:
    std::optional<std::string> steamPath_;
};

TEST_F(RegistryGamePlacesTest, ValuesAndSubkeysAreReadAsTheyAre) {
    setText(kTestKey + "\\b", "path", "C:\\Games\\B");
    setText(kTestKey + "\\a", "path", "%SystemRoot%\\A", REG_EXPAND_SZ);
    const DWORD number = 1;
    ASSERT_EQ(::RegSetKeyValueW(HKEY_CURRENT_USER, platform::wideText(kTestKey).c_str(), L"number", REG_DWORD, &number,
                                sizeof number),
              ERROR_SUCCESS);
    auto names = registrySubkeys(RegistryHive::CurrentUser, kTestKey, RegistryView::Bits32);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(registryText(RegistryHive::CurrentUser, kTestKey + "\\b", "path", RegistryView::Bits64), "C:\\Games\\B");
    const auto expanded = registryText(RegistryHive::CurrentUser, kTestKey + "\\a", "path", RegistryView::Bits64);
    ASSERT_TRUE(expanded);
    EXPECT_TRUE(expanded->ends_with(":\\windows\\A") || expanded->ends_with(":\\Windows\\A")) << *expanded;
    EXPECT_EQ(registryText(RegistryHive::CurrentUser, kTestKey, "number", RegistryView::Bits64), std::nullopt);
    EXPECT_EQ(registryText(RegistryHive::CurrentUser, kTestKey, "missing", RegistryView::Bits64), std::nullopt);
    EXPECT_TRUE(registrySubkeys(RegistryHive::CurrentUser, kTestKey + "\\missing", RegistryView::Bits64).empty());
}

// Steam's folder as Steam writes it (with "/"), a second library that its libraryfolders.vdf names, and an install
// folder in quotes with a trailing separator, as some installers write it.
TEST_F(RegistryGamePlacesTest, SteamLibrariesAndInstallFoldersFromTheRegistry) {
    const std::string steam = dir.file("Steam");
    const std::string library = dir.file("Library");
    std::filesystem::create_directories(dir.file("Steam\\steamapps"));
    std::string escaped;
    for (const char c : library)
        escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    test_support::writeFile(dir.file("Steam\\steamapps\\libraryfolders.vdf"),
                            "\"libraryfolders\"\r\n{\r\n\t\"1\"\r\n\t{\r\n\t\t\"path\"\t\t\"" + escaped +
                                "\"\r\n\t}\r\n}\r\n");
    std::string steamPath = steam;
    std::replace(steamPath.begin(), steamPath.end(), '\\', '/');
    setText(kSteamKey, "SteamPath", steamPath);
    setText(kUninstallEntry, "InstallLocation", "\"" + dir.file("Game") + "\\\"");

    const auto places = gamePlaces(shared::processEnvironment);
    const std::vector<std::string> ours = {steam + "\\steamapps\\common", library + "\\steamapps\\common",
                                           dir.file("Game")};
    std::vector<std::string> found;
    std::copy_if(places.begin(), places.end(), std::back_inserter(found),
                 [&](const std::string& place) { return place.starts_with(dir.path()); });
    EXPECT_EQ(found, ours);
}

} // namespace
} // namespace finder
