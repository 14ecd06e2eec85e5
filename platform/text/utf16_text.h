#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The UTF-8 form of a code point up to U+10FFFF, appended; a surrogate gets its own three-byte form.
void appendUtf8(std::string& out, std::uint32_t c);

// UTF-16LE bytes as UTF-8. A lone surrogate becomes its own three-byte form, so that converting back gives the
// same bytes. An odd last byte is the caller's.
std::string utf8FromUtf16le(std::string_view bytes);

// The reverse of utf8FromUtf16le, for text that isUtf8 accepts or that utf8FromUtf16le made.
std::string utf16leFromUtf8(std::string_view text);

// Well-formed UTF-8: no stray continuation bytes, overlong forms or surrogates.
bool isUtf8(std::string_view text);

} // namespace platform
