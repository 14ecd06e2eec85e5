#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// The integer rules of text fields and settings: leading spaces, an optional sign, then decimal digits or
// "$" and hexadecimal digits, within the signed 32-bit range. Anything else throws EConvertError.
std::int32_t strToInt(std::string_view text);

// As strToInt, but text that is not an integer gives the fallback instead.
std::int32_t strToIntDef(std::string_view text, std::int32_t fallback);

} // namespace platform
