#include "editor/lap_settings_file.h"
#include "test_support/crash_loop_linux.h"
#include "test_support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace editor {
namespace {

namespace fs = std::filesystem;

// "Save to file" killed at any moment leaves the old set-up or the new one, never some counts of each.
TEST(SettingsCrashTest, AKilledSaveLeavesTheOldSetUpOrTheNew) {
    test_support::TempDir dir;
    const std::string path = dir.file("laps.ini");
    // Other sections of the user's file make the file, and so each save, long enough to be caught mid-way.
    std::string others;
    for (int n = 0; n < 20000; ++n)
        others += "key" + std::to_string(n) + "=a value of the user's own\n";
    test_support::writeFile(path, "[notes]\n" + others);

    LapTable tables[2];
    std::string texts[2];
    for (int i : {0, 1}) {
        for (int n = 1; n <= kCellCount; ++n)
            tables[i].set(rowOf(n), lengthOf(n), i == 0 ? n : 100 + n);
        lap_settings_file::save(path, tables[i]);
        texts[i] = test_support::readFile(path);
    }

    test_support::killDuringSaves(
        150, std::chrono::milliseconds(20), [&](int n) { lap_settings_file::save(path, tables[n % 2]); },
        [&](int round) {
            const std::string text = test_support::readFile(path);
            ASSERT_TRUE(text == texts[0] || text == texts[1]) << "round " << round << ": a mixed set-up";
        });

    // A third set-up, so that this save surely writes (an unchanged file is left alone) and so clears up.
    LapTable third;
    lap_settings_file::save(path, third);
    LapTable back;
    lap_settings_file::load(path, back);
    EXPECT_EQ(back, third);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1) << "left behind";
}

} // namespace
} // namespace editor
