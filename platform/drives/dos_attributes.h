#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// The hidden and system flags of a file system that stores DOS attributes; both clear everywhere else.
struct DosFlags {
    bool hidden = false;
    bool system = false;
    bool operator==(const DosFlags&) const = default;
};

// From the attribute bits as FAT and NTFS store them.
DosFlags dosFlagsFromBits(std::uint32_t bits);

// From the text Wine keeps in the user.DOSATTRIB extended attribute ("0x6"; Samba appends a binary record
// after a NUL). Text without the 0x prefix carries no flags.
DosFlags dosFlagsFromWineText(std::string_view text);

} // namespace platform
