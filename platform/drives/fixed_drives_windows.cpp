/*
 * Lists the fixed drives by asking for all drive roots and keeping those whose type is the fixed
 * one. The filter sees the system only through two query functions, and the overload without
 * arguments passes in the real Windows calls. Texts cross between UTF-16 and UTF-8 at those calls,
 * so the filter works on UTF-8 alone.
 */
#include "platform/drives/fixed_drives_windows.h"

#include "platform/text/wide_text_windows.h"

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX 1
#include <windows.h>

namespace platform {
namespace {

static_assert(kFixedDriveType == DRIVE_FIXED);

std::vector<std::string> systemDriveRoots() {
    std::wstring roots(128, L'\0');
    const DWORD length = ::GetLogicalDriveStringsW(static_cast<DWORD>(roots.size()), roots.data());
    // A length above the buffer size is the size Windows would need, with no list written. 26
    // roots of 4 characters and the last NUL take 105, so 128 holds them.
    if (length == 0 || length > roots.size()) return {};
    std::vector<std::string> result;
    // "A:\", NUL, "C:\", NUL, ..., NUL
    for (std::size_t start = 0; start < length && roots[start] != L'\0';) {
        const std::size_t end = roots.find(L'\0', start);
        result.push_back(utf8Text(std::wstring_view(roots).substr(start, end - start)));
        start = end + 1;
    }
    return result;
}

unsigned systemDriveType(const std::string& root) {
    return ::GetDriveTypeW(wideText(root).c_str());
}

} // namespace

std::vector<std::string> fixedDrives(const DriveQueries& queries) {
    std::vector<std::string> drives;
    for (const std::string& root : queries.driveRoots()) {
        // The cheap shape checks come first, so the type is asked only for roots that begin like
        // "C:".
        if (root.size() < 2 || root[1] != ':' || queries.driveType(root) != kFixedDriveType) continue;
        const char letter = root[0] >= 'a' && root[0] <= 'z' ? static_cast<char>(root[0] - 'a' + 'A') : root[0];
        drives.push_back(std::string{letter} + ":\\");
    }
    return drives;
}

std::vector<std::string> fixedDrives() {
    return fixedDrives(DriveQueries{systemDriveRoots, systemDriveType});
}

} // namespace platform
