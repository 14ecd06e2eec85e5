#include "finder/registry_saving.h"
#include "platform/errors/errors.h"
#include "platform/ini/ini_file.h"
#include "test_support/new_ini_text.h"
#include "test_support/temp_dir.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

using test_support::readFile;
using test_support::writeFile;

class RegistrySaving : public ::testing::Test {
protected:
    test_support::TempDir dir;
    // Two folders deep, neither there yet: both are created on the first write.
    std::string folder() const { return dir.file("config/kestrel"); }
    std::string path() const { return folder() + "/kestrel.ini"; }
    void writeRegistry(const std::string& text) const {
        std::filesystem::create_directories(folder());
        writeFile(path(), text);
    }
};

TEST_F(RegistrySaving, LeavesExactlyTheSavedListAndEveryOtherLineAsItWas) {
    const struct {
        const char* name;
        std::optional<std::string> before; // nothing: no registry yet
        std::vector<std::string> installations;
        std::optional<std::string> after; // nothing: still no registry, not even its folder
    } cases[] = {
        {"fresh registry",
         std::nullopt,
         {"/games/a", "/"},
         test_support::newIniText("[Paths]\nData1=/games/a\nData2=/\n")},
        {"longer earlier list",
         "[Paths]\nData1=x\nData2=y\nData3=z\nData4=w\n",
         {"/games/a", "/"},
         "[Paths]\nData1=/games/a\nData2=/\n"},
        {"later keys in any case, repeated, or past a gap",
         "[Paths]\nData1=x\nDATA3=z\ndata3=z2\nData12=q\nData99999999999999999999=r\n",
         {"/games/a", "/"},
         "[Paths]\nData1=/games/a\nData2=/\n"},
        {"keys that are not list entries stay",
         "[Other]\nData9=o\n[Paths]\nData1=x\nData03=v\nDatax=u\nData=t\nData-5=s\nName=n\n",
         {"/games/a"},
         "[Other]\nData9=o\n[Paths]\nData1=/games/a\nData03=v\nDatax=u\nData=t\nData-5=s\nName=n\n"},
        {"nothing to save removes the whole list", "[Paths]\nData1=x\nData2=y\nName=n\n", {}, "[Paths]\nName=n\n"},
        {"nothing to save and no registry", std::nullopt, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.file("config"));
        if (c.before) writeRegistry(*c.before);
        platform::IniFile registry(path());
        finder::saveInstallations(registry, c.installations);
        if (c.after)
            EXPECT_EQ(readFile(path()), *c.after);
        else
            EXPECT_FALSE(std::filesystem::exists(dir.file("config")));
    }
}

TEST_F(RegistrySaving, AFailedSaveLeavesTheRegistryAsItWas) {
    const struct {
        const char* name;
        std::function<void()> spoil;
        std::vector<std::string> installations;
        std::string error;
    } cases[] = {
        // Plain files where folders should be stop root too, unlike permission bits.
        {"the registry folder's parent is a plain file",
         [this] { writeFile(dir.file("config"), ""); },
         {"/games/a"},
         "nach " + path() + " kann nicht geschrieben werden"},
        {"the registry folder is a plain file",
         [this] {
             std::filesystem::create_directories(dir.file("config"));
             writeFile(folder(), "");
         },
         {"/games/a"},
         "nach " + path() + " kann nicht geschrieben werden"},
        // Any local user can make such a folder; it would become lines of its own. The user is told which.
        {"a folder holding a line break",
         [this] { writeRegistry("[Paths]\nData1=x\nData3=z\n"); },
         {"/games/a", "/games/b\nc", "/games/d"},
         "\"/games/b\nc\" cannot be stored in " + path() + ". Remove it from the list and save again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.file("config"));
        c.spoil();
        const std::optional<std::string> before =
            std::filesystem::is_regular_file(path()) ? std::optional(readFile(path())) : std::nullopt;
        platform::IniFile registry(path());
        try {
            finder::saveInstallations(registry, c.installations);
            ADD_FAILURE() << "saved";
        } catch (const platform::Exception& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
        if (before)
            EXPECT_EQ(readFile(path()), *before);
        else
            EXPECT_FALSE(std::filesystem::exists(path()));
    }
}

// Ten thousand old keys, as a registry grown by a bad tool could hold, cost one reading and one writing.
TEST_F(RegistrySaving, ManyOldKeysAreRemovedInOneUpdate) {
    std::string text = "[Paths]\n";
    for (int n = 1; n <= 10000; ++n)
        text += "Data" + std::to_string(n) + "=/old/" + std::to_string(n) + "\n";
    writeRegistry(text + "[Other]\nk=v\n");
    platform::IniFile registry(path());
    finder::saveInstallations(registry, {"/games/a"});
    EXPECT_EQ(readFile(path()), "[Paths]\nData1=/games/a\n[Other]\nk=v\n");
}

} // namespace
