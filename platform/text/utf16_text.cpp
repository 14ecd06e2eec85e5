#include "platform/text/utf16_text.h"

#include <cstdint>

namespace platform {

void appendUtf8(std::string& out, std::uint32_t c) {
    auto byte = [&](std::uint32_t b) { out += static_cast<char>(b); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | c >> 6);
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | c >> 12);
        byte(0x80 | (c >> 6 & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | c >> 18);
        byte(0x80 | (c >> 12 & 0x3F));
        byte(0x80 | (c >> 6 & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

namespace {

void appendUnit(std::string& out, std::uint32_t unit) {
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
}

std::uint32_t byteAt(std::string_view s, std::size_t i) {
    return static_cast<unsigned char>(s[i]);
}

// Decodes the sequence at i; surrogate code points are let through when `surrogatesAllowed`. Gives the code point
// and moves i past it, or gives nothing for a malformed sequence.
bool decode(std::string_view s, std::size_t& i, std::uint32_t& c, bool surrogatesAllowed) {
    const std::uint32_t lead = byteAt(s, i);
    int extra = 0;
    std::uint32_t least = 0;
    if (lead < 0x80) {
        c = lead;
        ++i;
        return true;
    }
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        c = lead & 0x1F;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        c = lead & 0x0F;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        c = lead & 0x07;
        least = 0x10000;
    } else {
        return false;
    }
    if (i + static_cast<std::size_t>(extra) >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
        const std::uint32_t b = byteAt(s, i + static_cast<std::size_t>(k));
        if ((b & 0xC0) != 0x80) return false;
        c = c << 6 | (b & 0x3F);
    }
    if (c < least || c > 0x10FFFF) return false;
    if (!surrogatesAllowed && c >= 0xD800 && c <= 0xDFFF) return false;
    i += static_cast<std::size_t>(extra) + 1;
    return true;
}

} // namespace

std::string utf8FromUtf16le(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() / 2);
    const std::size_t units = bytes.size() / 2;
    auto unitAt = [&](std::size_t u) { return byteAt(bytes, 2 * u) | byteAt(bytes, 2 * u + 1) << 8; };
    for (std::size_t u = 0; u < units; ++u) {
        const std::uint32_t unit = unitAt(u);
        if (unit >= 0xD800 && unit <= 0xDBFF && u + 1 < units) {
            const std::uint32_t low = unitAt(u + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                ++u;
                continue;
            }
        }
        appendUtf8(out, unit);
    }
    return out;
}

std::string utf16leFromUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size();) {
        std::uint32_t c = 0;
        if (!decode(text, i, c, true)) {
            c = 0xFFFD; // not reached for text that was checked or decoded by us
            ++i;
        }
        if (c >= 0x10000) {
            appendUnit(out, 0xD800 + ((c - 0x10000) >> 10));
            appendUnit(out, 0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            appendUnit(out, c);
        }
    }
    return out;
}

bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        std::uint32_t c = 0;
        if (!decode(text, i, c, false)) return false;
    }
    return true;
}

} // namespace platform
