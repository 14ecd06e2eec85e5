#include "platform/files/file_system.h"
#include "platform/text/wide_text_windows.h"
#include "test_support/temp_dir.h"

#include <cctype>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX 1
#include <windows.h>

namespace platform {
namespace {

// The names of a folder in the order the system lists them.
std::vector<std::string> systemListing(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(wideText(folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring_view name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(utf8Text(name));
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return names;
}

TEST(FileSystemWindowsTest, OnlyAFileExistsAndOnlyAFolderIsAFolder) {
    test_support::TempDir dir;
    test_support::writeFile(dir.file("file"), "");
    test_support::writeFile(dir.file("hidden"), "");
    ASSERT_TRUE(::SetFileAttributesW(wideText(dir.file("hidden")).c_str(), FILE_ATTRIBUTE_HIDDEN));
    std::filesystem::create_directory(dir.file("folder"));
    const struct {
        const char* name;
        bool file;
        bool folder;
    } cases[] = {{"file", true, false}, {"hidden", true, false}, {"folder", false, true}, {"missing", false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(fileExists(dir.file(c.name)), c.file) << c.name;
        EXPECT_EQ(folderExists(dir.file(c.name)), c.folder) << c.name;
    }
}

// As the system stores the names: the letter case of each, the drive letter in capitals, backslashes.
TEST(FileSystemWindowsTest, AResolvedFolderIsNamedAsTheSystemStoresIt) {
    test_support::TempDir dir;
    const std::string real = *resolvedFolder(dir.path());
    ASSERT_TRUE(real.size() > 3 && real[1] == ':' && real[0] >= 'A' && real[0] <= 'Z') << real;
    std::filesystem::create_directories(dir.file("Games\\Kestrel"));
    test_support::writeFile(dir.file("file"), "");
    std::string lower = dir.path();
    lower[0] = static_cast<char>(std::tolower(lower[0]));
    const struct {
        std::string path;
        std::optional<std::string> folder;
    } cases[] = {
        {dir.file("Games\\Kestrel"), real + "\\Games\\Kestrel"},
        {lower + "/games/KESTREL/", real + "\\Games\\Kestrel"},
        {dir.file("Games\\..\\Games\\.\\Kestrel"), real + "\\Games\\Kestrel"},
        {dir.file("file"), std::nullopt},
        {dir.file("missing"), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolvedFolder(c.path), c.folder) << c.path;
    EXPECT_EQ(resolvedFolder(real.substr(0, 2) + "\\"), real.substr(0, 3));
}

TEST(FileSystemWindowsTest, FirstMatchInTheSystemsListingOrder) {
    test_support::TempDir dir;
    for (const char* name : {"kenyon_AS_b.btr", "KENYON_AS_C.BTR", "kenyon_AS_a.btr", "kenyon_AS_.txt", "x.btr"})
        test_support::writeFile(dir.file(name), "");
    std::filesystem::create_directory(dir.file("limbo_AS_Folder.btr"));

    std::string firstTrackFile;
    for (const std::string& name : systemListing(dir.path()))
        if (firstTrackFile.empty() && name.starts_with("k") && name.ends_with("tr")) firstTrackFile = name;
    EXPECT_EQ(findFirstMatch(dir.file("kenyon_AS_*.btr")), firstTrackFile);
    EXPECT_EQ(findFirstMatch(dir.file("KENYON_as_c.*")), "KENYON_AS_C.BTR");
    EXPECT_EQ(findFirstMatch(dir.file("?.btr")), "x.btr");
    EXPECT_EQ(findFirstMatch(dir.file("limbo_AS_*.btr")), "limbo_AS_Folder.btr") << "folders match too";
    EXPECT_EQ(findFirstMatch(dir.file("nothing*")), std::nullopt);
    EXPECT_EQ(findFirstMatch(dir.file("missing\\*")), std::nullopt);
}

} // namespace
} // namespace platform
