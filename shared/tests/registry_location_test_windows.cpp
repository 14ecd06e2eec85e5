#include "shared/registry_location.h"

#include <gtest/gtest.h>
#include <map>

namespace shared {
namespace {

TEST(RegistryLocationTest, KestrelFolderInTheRoamingApplicationData) {
    const struct {
        const char* name;
        std::map<std::string, std::string> answers;
        const char* folder;
    } cases[] = {
        {"known folder",
         {{kRoamingAppData, "C:\\Users\\u\\AppData\\Roaming"}},
         "C:\\Users\\u\\AppData\\Roaming\\Kestrel"},
        {"a variable of the same purpose is not asked",
         {{"APPDATA", "D:\\elsewhere"}, {"windir", "C:\\Windows"}},
         "\\Kestrel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Environment env = [&](const std::string& name) -> std::optional<std::string> {
            const auto it = c.answers.find(name);
            return it == c.answers.end() ? std::nullopt : std::optional(it->second);
        };
        EXPECT_EQ(registryFolder(env), c.folder);
        EXPECT_EQ(registryPath(env), std::string(c.folder) + "\\kestrel.ini");
    }
}

TEST(RegistryLocationTest, TheSystemNamesTheRoamingFolder) {
    // Only asked, never written.
    const auto folder = processEnvironment(kRoamingAppData);
    ASSERT_TRUE(folder);
    ASSERT_GE(folder->size(), 3u);
    EXPECT_EQ(folder->substr(1, 2), ":\\") << *folder;
    EXPECT_EQ(registryPath(), *folder + "\\Kestrel\\kestrel.ini");
    EXPECT_EQ(dataKey(1), "Data1");
}

} // namespace
} // namespace shared
