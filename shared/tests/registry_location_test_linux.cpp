#include "shared/registry_location.h"

#include <gtest/gtest.h>
#include <map>

namespace shared {
namespace {

TEST(RegistryLocationTest, ConfigFolderFromTheEnvironment) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> env;
        const char* folder;
    } cases[] = {
        {"XDG_CONFIG_HOME", {{"XDG_CONFIG_HOME", "/cfg"}, {"HOME", "/home/u"}}, "/cfg/kestrel"},
        {"relative XDG_CONFIG_HOME is ignored",
         {{"XDG_CONFIG_HOME", "cfg"}, {"HOME", "/home/u"}},
         "/home/u/.config/kestrel"},
        {"empty XDG_CONFIG_HOME", {{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.config/kestrel"},
        {"HOME only", {{"HOME", "/home/u"}}, "/home/u/.config/kestrel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Environment env = [&](const std::string& name) -> std::optional<std::string> {
            const auto it = c.env.find(name);
            return it == c.env.end() ? std::nullopt : std::optional(it->second);
        };
        EXPECT_EQ(registryFolder(env), c.folder);
        EXPECT_EQ(registryPath(env), std::string(c.folder) + "/kestrel.ini");
    }
    EXPECT_EQ(dataKey(1), "Data1");
    EXPECT_EQ(dataKey(12), "Data12");
}

} // namespace
} // namespace shared
