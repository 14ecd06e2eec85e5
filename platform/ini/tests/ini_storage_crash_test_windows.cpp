#include "platform/ini/ini_file.h"
#include "platform/process/process.h"
#include "platform/text/wide_text_windows.h"
#include "test_support/crash_loop_windows.h"
#include "test_support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX 1
#include <windows.h>

namespace platform {
namespace {

namespace fs = std::filesystem;
using test_support::readFile;

// An update killed at any moment leaves the old file or the new one, never no file or a part of one; no pile of
// temporary files grows beside it, and the next update clears what a killed one left.
TEST(IniStorageCrashTest, AKilledUpdateLeavesTheOldFileOrTheNew) {
    test_support::TempDir dir;
    const std::string path = dir.file("kestrel.ini");
    // A short file: the update's time goes mostly into replacing the file, where a kill must find no gap.
    std::string others = "[Other]\r\n";
    for (int n = 0; n < 20; ++n)
        others += "key" + std::to_string(n) + "=a value of another tool\r\n";
    test_support::writeFile(path, others);
    // What the saving program writes, in turn.
    std::string texts[2];
    for (int i : {0, 1}) {
        IniFile(path).writeString("Paths", "Data1", i == 0 ? "C:\\Games\\old" : "C:\\Games\\new");
        texts[i] = readFile(path);
    }
    const DWORD hidden = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
    ASSERT_TRUE(::SetFileAttributesW(wideText(path).c_str(), hidden));

    const std::wstring saver =
        L"\"" + wideText(executableFolder()) + L"\\endless_saves.exe\" \"" + wideText(path) + L"\"";
    test_support::killDuringSaves(150, std::chrono::milliseconds(20), saver, [&](int round) {
        ASSERT_TRUE(fs::exists(path)) << "round " << round << ": the file is gone";
        const std::string text = readFile(path);
        ASSERT_TRUE(text == texts[0] || text == texts[1]) << "round " << round << ": neither the old file nor the new";
        ASSERT_EQ(::GetFileAttributesW(wideText(path).c_str()), hidden) << "round " << round;
        EXPECT_LE(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2)
            << "round " << round << ": temporary files pile up";
    });

    // A third value, so that this update surely writes (an unchanged file is left alone) and so clears up.
    IniFile(path).writeString("Paths", "Data1", "C:\\Games\\third");
    EXPECT_EQ(IniFile(path).readString("Paths", "Data1", ""), "C:\\Games\\third");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1) << "left behind";
}

} // namespace
} // namespace platform
