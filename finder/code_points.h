#pragma once

#include "platform/text/utf16_text.h"

#include <cstdint>
#include <string>

namespace finder {

// The code point that an escape names, appended as UTF-8; a surrogate or a number beyond U+10FFFF, which stand for
// no character, as U+FFFD.
inline void appendCodePoint(std::string& out, std::uint32_t code) {
    platform::appendUtf8(out, code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ? 0xFFFD : code);
}

} // namespace finder
