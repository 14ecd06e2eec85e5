#include "platform/errors/errors.h"
#include "platform/files/random_access_file.h"
#include "platform/text/wide_text_windows.h"
#include "test_support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX 1
#include <windows.h>

namespace platform {
namespace {

int openErrorCode(const std::string& path) {
    try {
        RandomAccessFile file(path);
        return 0;
    } catch (const EInOutError& e) {
        return e.code();
    }
}

TEST(RandomAccessFileWindowsTest, OpenFailuresCarryTheSystemsOwnCode) {
    test_support::TempDir dir;
    std::filesystem::create_directory(dir.file("folder"));
    const struct {
        const char* name;
        std::string path;
        int code;
    } cases[] = {
        {"missing file", dir.file("race.bin"), 2},
        {"missing folder", dir.file("gone\\race.bin"), 3},
        {"a folder", dir.file("folder"), 5},
        {"a name the system refuses", dir.file("race?.bin"), 123},
    };
    for (const auto& c : cases)
        EXPECT_EQ(openErrorCode(c.path), c.code) << c.name;
}

TEST(RandomAccessFileWindowsTest, ReachesAFileDeeperThanMaxPath) {
    test_support::TempDir dir;
    std::wstring folder = prefixedFullPath(wideText(dir.path()));
    std::string path = dir.path();
    while (path.size() <= MAX_PATH) {
        folder += L"\\" + std::wstring(50, L'f');
        path += "\\" + std::string(50, 'f');
        ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr));
    }
    const HANDLE created = ::CreateFileW((folder + L"\\race.bin").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                         FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(created, INVALID_HANDLE_VALUE);
    ::CloseHandle(created);

    RandomAccessFile file(path + "\\race.bin");
    file.writeAt(2, "xy", 2);
    char back[4] = {};
    file.readAt(0, back, 4);
    EXPECT_EQ(std::string(back, 4), std::string("\0\0xy", 4));
    EXPECT_TRUE(file.isRegular());
    file.close();
}

} // namespace
} // namespace platform
