/*
 * Lists the drive roots of fixed disks and of removable drives that hold a readable medium. Each
 * root goes through its type, then for removable drives its device name, then a probe of the
 * medium; the order matters, because the name check has to rule out floppy drives before the probe
 * touches them. The filter reaches the system only through the query functions, which the overload
 * without arguments fills with the real Windows calls.
 */
#include "platform/drives/local_drives_windows.h"

#include "platform/text/wide_text_windows.h"

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX 1
#include <windows.h>

namespace platform {
namespace {

static_assert(kFixedDriveType == DRIVE_FIXED);
static_assert(kRemovableDriveType == DRIVE_REMOVABLE);

std::vector<std::string> systemDriveRoots() {
    std::wstring roots(128, L'\0');
    const DWORD length = ::GetLogicalDriveStringsW(static_cast<DWORD>(roots.size()), roots.data());
    // A result above the buffer size means that the list did not fit and was not written; it is
    // treated like a failure and gives no drives.
    if (length == 0 || length > roots.size()) return {};
    std::vector<std::string> result;
    // "A:\", NUL, "C:\", NUL, ..., NUL
    for (std::size_t start = 0; start < length && roots[start] != L'\0';) {
        // For "A:\", NUL, "C:\", NUL the first root spans 0 to 3, and the next search starts at 4.
        const std::size_t end = roots.find(L'\0', start);
        result.push_back(utf8Text(std::wstring_view(roots).substr(start, end - start)));
        start = end + 1;
    }
    return result;
}

unsigned systemDriveType(const std::string& root) {
    return ::GetDriveTypeW(wideText(root).c_str());
}

// The first of the names the system keeps for the letter: the device it stands for now.
std::string systemDeviceName(const std::string& letter) {
    std::wstring names(1024, L'\0');
    const DWORD length = ::QueryDosDeviceW(wideText(letter).c_str(), names.data(), static_cast<DWORD>(names.size()));
    if (length == 0) return {};
    // The call fills the buffer with several NUL-terminated names; reading it as a C string stops
    // after the first.
    return utf8Text(std::wstring_view(names.c_str()));
}

bool isFloppyDrive(const DriveQueries& queries, const std::string& root) {
    // The device query wants the letter and colon without the backslash, so "A:\" is cut to "A:".
    return queries.deviceName(root.substr(0, 2)).starts_with("\\Device\\Floppy");
}

} // namespace

bool holdsFileSystem(const std::string& root) {
    const std::wstring wideRoot = wideText(root);
    // Without SEM_FAILCRITICALERRORS, an empty card reader makes the system ask for a disk in a box of its own.
    const UINT oldMode = ::GetErrorMode();
    ::SetErrorMode(oldMode | SEM_FAILCRITICALERRORS);
    // No volume details are requested; success alone tells that a file system could be read.
    const bool mounted = ::GetVolumeInformationW(wideRoot.c_str(), nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0);
    ::SetErrorMode(oldMode);
    return mounted;
}

std::vector<std::string> localDrives(const DriveQueries& queries) {
    std::vector<std::string> drives;
    for (const std::string& root : queries.driveRoots()) {
        if (root.size() < 2 || root[1] != ':') continue;
        const unsigned type = queries.driveType(root);
        const bool removableWithMedium =
            type == kRemovableDriveType && !isFloppyDrive(queries, root) && queries.holdsFileSystem(root);
        // Fixed drives pass without a name check or a probe; types other than fixed and removable,
        // such as network or CD-ROM drives, stop here.
        if (type != kFixedDriveType && !removableWithMedium) continue;
        const char letter = root[0] >= 'a' && root[0] <= 'z' ? static_cast<char>(root[0] - 'a' + 'A') : root[0];
        drives.push_back(std::string{letter} + ":\\");
    }
    return drives;
}

std::vector<std::string> localDrives() {
    return localDrives(DriveQueries{systemDriveRoots, systemDriveType, systemDeviceName, holdsFileSystem});
}

} // namespace platform
