#include "editor/installation_registry.h"
#include "test_support/temp_dir.h"

#include <gtest/gtest.h>

namespace editor {
namespace {

using Paths = std::vector<std::string>;

TEST(InstallationRegistryTest, ReadsDataKeysUpToTheFirstGapOrEmptyValue) {
    std::string thirty = "[Paths]\n";
    Paths first26;
    for (int n = 1; n <= 30; ++n) {
        thirty += "Data" + std::to_string(n) + "=/g" + std::to_string(n) + "\n";
        if (n <= 26) first26.push_back("/g" + std::to_string(n));
    }
    struct Case {
        const char* name;
        std::string text;
        Paths expected;
    } cases[] = {
        {"one", "[Paths]\nData1=/games/kestrel\n", {"/games/kestrel"}},
        {"gap hides later keys", "[Paths]\nData1=/a\nData3=/c\n", {"/a"}},
        {"empty first value", "[Paths]\nData1=\nData2=/b\n", {}},
        {"thirty keys give twenty-six", thirty, first26},
        {"quotes and blanks", "[paths]\n  data1 =  \"/with space/ \"  \nDATA2='/b'\n", {"/with space/ ", "/b"}},
        {"other section", "[Other]\nData1=/a\n", {}},
        {"root folder", "[Paths]\nData1=/\n", {"/"}},
    };
    test_support::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::writeFile(dir.file("kestrel.ini"), c.text);
        EXPECT_EQ(readInstallations(dir.file("kestrel.ini")), c.expected);
    }
}

TEST(InstallationRegistryTest, LongValuesArriveCutTo1023Characters) {
    test_support::TempDir dir;
    const std::string longPath = "/" + std::string(1500, 'x');
    test_support::writeFile(dir.file("kestrel.ini"), "[Paths]\nData1=" + longPath + "\n");
    EXPECT_EQ(readInstallations(dir.file("kestrel.ini")), Paths{longPath.substr(0, 1023)});
}

} // namespace
} // namespace editor
