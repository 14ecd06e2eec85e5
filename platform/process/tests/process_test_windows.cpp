/*
 * Starts a copy of a small helper program that records its command line beside itself, and
 * compares that record with the expected quoted path. The remaining checks cover paths that must
 * not start and the folder of the test's own executable.
 */
#include "platform/process/process.h"
#include "platform/text/wide_text_windows.h"
#include "test_support/temp_dir.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

#define WIN32_LEAN_AND_MEAN
// Keeps windows.h from defining min and max as macros, so it must stand before that include.
#define NOMINMAX 1
#include <windows.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

// The command line the started program wrote beside itself, once it has.
std::wstring markOf(const std::string& folder) {
    const std::string mark = folder + "\\ran";
    // Waits at most 300 × 50 ms, or 15 seconds, for the file to appear.
    for (int i = 0; i < 300 && !fs::exists(mark); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // written and closed
    const std::string bytes = test_support::readFile(mark);
    // The helper writes raw wchar_t units without a terminator, so the length comes from the byte
    // count.
    return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
}

TEST(ProcessWindowsTest, StartsAProgramByItsFullQuotedPathAndNothingElse) {
    test_support::TempDir dir;
    // The space in the folder name makes the quotes around the path matter.
    const std::string folder = dir.file("with space");
    fs::create_directory(folder);
    const std::string tool = folder + "\\tool.exe";
    // The helper writes into the folder it runs from, so a copy there puts the mark where markOf
    // looks.
    fs::copy_file(executableFolder() + "\\mark_beside_me.exe", tool);
    test_support::writeFile(dir.file("plain.exe"), "not a program");

    ASSERT_TRUE(startDetached(tool));
    EXPECT_EQ(markOf(folder), L"\"" + wideText(tool) + L"\"");

    EXPECT_FALSE(startDetached(dir.file("missing.exe")));
    EXPECT_FALSE(startDetached(dir.file("plain.exe")));
    EXPECT_FALSE(startDetached(dir.path()));
    // A bare name is never looked up, not even in the working folder.
    const fs::path before = fs::current_path();
    // tool.exe does exist in this folder, so a lookup by name would find it.
    fs::current_path(folder);
    const bool startedByName = startDetached("tool.exe");
    // The old working folder is restored before the check and before dir goes out of scope.
    fs::current_path(before);
    EXPECT_FALSE(startedByName);
}

TEST(ProcessWindowsTest, ExecutableFolderHoldsThisTest) {
    const std::string folder = executableFolder();
    EXPECT_TRUE(fs::exists(folder + "\\platform_process_tests.exe")) << folder;
    EXPECT_EQ(folder.substr(1, 2), ":\\");
}

} // namespace
} // namespace platform
