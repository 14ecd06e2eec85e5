/*
 * Runs real scripts from a temporary folder to check what startDetached reports, and checks
 * executableFolder against the test's own binary.
 */
#include "platform/process/process.h"
#include "test_support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace platform {
namespace {

TEST(ProcessTest, StartsAnExecutableDetachedAndReportsOneThatCannotRun) {
    test_support::TempDir dir;
    const std::string mark = dir.file("ran");
    test_support::writeFile(dir.file("tool"), "#!/bin/sh\necho $PPID > '" + mark + "'\n");
    std::filesystem::permissions(dir.file("tool"), std::filesystem::perms::owner_all);
    test_support::writeFile(dir.file("plain"), "#!/bin/sh\n");

    EXPECT_TRUE(startDetached(dir.file("tool")));
    // A true result means the script was executed, not that it has finished, so the mark is
    // awaited for up to 500 × 10 ms, or 5 seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(mark); ++i)
        ::usleep(10000);
    EXPECT_TRUE(std::filesystem::exists(mark));

    EXPECT_FALSE(startDetached(dir.file("missing")));
    // The test gives "plain" no execute permission, unlike "tool".
    EXPECT_FALSE(startDetached(dir.file("plain")));
    EXPECT_FALSE(startDetached(dir.path()));
}

TEST(ProcessTest, ExecutableFolderHoldsThisTest) {
    const std::string folder = executableFolder();
    EXPECT_TRUE(std::filesystem::exists(folder + "/platform_process_tests"));
}

} // namespace
} // namespace platform
