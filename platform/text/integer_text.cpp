#include "platform/text/integer_text.h"

#include "platform/errors/errors.h"

#include <optional>
#include <string>

namespace platform {
namespace {

int digitValue(char c, int base) {
    int v = -1;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    return v;
}

std::optional<std::int32_t> parse(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    }
    if (i == s.size()) return std::nullopt;
    // Accumulate the magnitude in 64 bits; anything beyond 2^31 is out of range for either sign.
    std::int64_t magnitude = 0;
    for (; i < s.size(); ++i) {
        const int d = digitValue(s[i], base);
        if (d < 0) return std::nullopt;
        magnitude = magnitude * base + d;
        if (magnitude > std::int64_t{1} << 31) return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace

std::int32_t strToInt(std::string_view text) {
    if (auto v = parse(text)) return *v;
    throw EConvertError("'" + std::string(text) + "' ist kein gültiger Integerwert");
}

std::int32_t strToIntDef(std::string_view text, std::int32_t fallback) {
    return parse(text).value_or(fallback);
}

} // namespace platform
