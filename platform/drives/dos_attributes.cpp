/*
 * Turns DOS attribute bits, given as a number or as hexadecimal text, into the hidden and system
 * flags.
 */
#include "platform/drives/dos_attributes.h"

#include <charconv>

namespace platform {

DosFlags dosFlagsFromBits(std::uint32_t bits) {
    return {(bits & 0x2) != 0, (bits & 0x4) != 0};
}

DosFlags dosFlagsFromWineText(std::string_view text) {
    if (!text.starts_with("0x") && !text.starts_with("0X")) return {};
    std::uint32_t bits = 0;
    // Parsing ends at the first non-hex character, so a NUL and what follows it are ignored; a
    // failed parse leaves bits at 0.
    std::from_chars(text.data() + 2, text.data() + text.size(), bits, 16);
    return dosFlagsFromBits(bits);
}

} // namespace platform
