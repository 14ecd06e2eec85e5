#include "platform/drives/local_drives_windows.h"

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX 1
#include <windows.h>

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace platform {
namespace {

// The system's answers for CD-ROM and no root at all.
constexpr unsigned kCdRom = 5;
constexpr unsigned kNoRoot = 1;

// What the system tells of one drive letter.
struct Drive {
    unsigned type;
    std::string device; // what QueryDosDeviceW names
    bool medium;        // whether a medium with a file system is in
};

class LocalDrivesWindowsTest : public ::testing::Test {
protected:
    std::set<std::string> probed; // the roots whose medium was asked for

    std::vector<std::string> drivesOf(const std::map<std::string, Drive>& drives) {
        return localDrives(DriveQueries{[&] {
                                            std::vector<std::string> roots;
                                            for (const auto& [root, drive] : drives)
                                                roots.push_back(root);
                                            return roots;
                                        },
                                        [&](const std::string& root) { return drives.at(root).type; },
                                        [&](const std::string& letter) { return drives.at(letter + "\\").device; },
                                        [&](const std::string& root) {
                                            probed.insert(root);
                                            return drives.at(root).medium;
                                        }});
    }
};

TEST_F(LocalDrivesWindowsTest, FixedDrivesAndRemovableMediaWithAFileSystemInLetterOrder) {
    const Drive fixed{kFixedDriveType, "\\Device\\HarddiskVolume3", true};
    const Drive floppy{kRemovableDriveType, "\\Device\\Floppy0", true};
    const Drive sdCard{kRemovableDriveType, "\\Device\\HarddiskVolume7", true};
    const Drive usbStick{kRemovableDriveType, "\\Device\\HarddiskVolume8", true};
    const Drive emptyReader{kRemovableDriveType, "\\Device\\Harddisk4\\DR4", false};
    const Drive unformattedCard{kRemovableDriveType, "\\Device\\HarddiskVolume9", false};
    const Drive cd{kCdRom, "\\Device\\CdRom0", true};
    const Drive noRoot{kNoRoot, "", false};
    const struct {
        const char* name;
        std::map<std::string, Drive> drives;
        std::vector<std::string> listed;
    } cases[] = {
        {"fixed disks, a floppy drive and a CD",
         {{"A:\\", floppy}, {"C:\\", fixed}, {"D:\\", cd}, {"E:\\", fixed}},
         {"C:\\", "E:\\"}},
        {"an SD card and a USB stick beside the fixed disk",
         {{"C:\\", fixed}, {"D:\\", sdCard}, {"F:\\", usbStick}},
         {"C:\\", "D:\\", "F:\\"}},
        {"a reader without a medium, a card without a file system",
         {{"C:\\", fixed}, {"G:\\", emptyReader}, {"H:\\", unformattedCard}},
         {"C:\\"}},
        {"nothing to list", {{"A:\\", floppy}, {"D:\\", cd}, {"Q:\\", noRoot}}, {}},
        {"no drives at all", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        probed.clear();
        EXPECT_EQ(drivesOf(c.drives), c.listed);
        // A floppy drive spins up and seeks when asked for its medium.
        EXPECT_EQ(probed.count("A:\\"), 0u);
    }
}

TEST(LocalDrivesOfThisSystemTest, TheListHoldsDriveRoots) {
    const std::vector<std::string> drives = localDrives();
    ASSERT_FALSE(drives.empty());
    for (const std::string& root : drives) {
        ASSERT_EQ(root.size(), 3u);
        EXPECT_TRUE(root[0] >= 'A' && root[0] <= 'Z' && root.substr(1) == ":\\") << root;
    }
    EXPECT_NE(std::find(drives.begin(), drives.end(), "C:\\"), drives.end());
}

// The probe asks the real system and gives the error mode back as it found it, whatever the answer.
TEST(LocalDrivesOfThisSystemTest, TheMediumProbeLeavesTheErrorModeAsItWas) {
    const UINT before = ::SetErrorMode(SEM_NOGPFAULTERRORBOX);
    EXPECT_TRUE(holdsFileSystem("C:\\"));
    EXPECT_EQ(::GetErrorMode(), static_cast<UINT>(SEM_NOGPFAULTERRORBOX));
    std::string unused;
    for (char letter = 'Z'; letter > 'C' && unused.empty(); --letter)
        if (::GetDriveTypeW((std::wstring{static_cast<wchar_t>(letter)} + L":\\").c_str()) == DRIVE_NO_ROOT_DIR)
            unused = std::string{letter} + ":\\";
    ASSERT_FALSE(unused.empty());
    EXPECT_FALSE(holdsFileSystem(unused));
    EXPECT_EQ(::GetErrorMode(), static_cast<UINT>(SEM_NOGPFAULTERRORBOX));
    ::SetErrorMode(before);
}

} // namespace
} // namespace platform
