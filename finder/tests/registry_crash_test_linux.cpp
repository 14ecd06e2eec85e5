#include "finder/registry_saving.h"
#include "platform/ini/ini_file.h"
#include "test_support/crash_loop_linux.h"
#include "test_support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using test_support::readFile;

// Save and Exit killed at any moment leaves the registry listing the old installations or the new ones, never a
// mix; no pile of temporary files grows beside it, none readable by more people than the registry, and the next
// save clears what a killed one left.
TEST(RegistryCrashTest, AKilledSaveLeavesTheOldListOrTheNew) {
    test_support::TempDir dir;
    const std::string path = dir.file("kestrel.ini");
    // Long lists, and a long section of another tool's, make each save take long enough to be caught at every step.
    std::vector<std::string> lists[2];
    for (int n = 0; n < 300; ++n) {
        lists[0].push_back("/games/old/" + std::to_string(n));
        if (n < 200) lists[1].push_back("/games/new/" + std::to_string(n));
    }
    std::string others = "[Other]\n";
    for (int n = 0; n < 20000; ++n)
        others += "key" + std::to_string(n) + "=a value of another tool\n";
    test_support::writeFile(path, others);
    std::string texts[2];
    for (int i : {1, 0}) {
        platform::IniFile registry(path);
        finder::saveInstallations(registry, lists[i]);
        texts[i] = readFile(path);
    }
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

    test_support::killDuringSaves(
        150, std::chrono::milliseconds(20),
        [&](int n) {
            platform::IniFile registry(path);
            finder::saveInstallations(registry, lists[(n + 1) % 2]);
        },
        [&](int round) {
            const std::string text = readFile(path);
            ASSERT_TRUE(text == texts[0] || text == texts[1]) << "round " << round << ": a mixed registry";
            int temporaries = 0;
            for (const auto& entry : fs::directory_iterator(dir.path())) {
                if (entry.path() == path) continue;
                ++temporaries;
                EXPECT_EQ(entry.status().permissions() &
                              ~(fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read),
                          fs::perms::none)
                    << entry.path() << " is readable by more people than the registry";
            }
            EXPECT_LE(temporaries, 1) << "round " << round << ": temporary files pile up";
        });

    // A third list, so that this save surely writes (an unchanged file is left alone) and so clears up.
    platform::IniFile registry(path);
    finder::saveInstallations(registry, {"/games/third"});
    EXPECT_EQ(readFile(path), others + "[Paths]\nData1=/games/third\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1) << "left behind";
}

} // namespace
