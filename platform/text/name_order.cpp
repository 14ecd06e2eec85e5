#include "platform/text/name_order.h"

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

unsigned char fold(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') ? static_cast<unsigned char>(u - 'a' + 'A') : u;
}

} // namespace

bool nameLess(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto fa = fold(a[i]);
        const auto fb = fold(b[i]);
        if (fa != fb) return fa < fb;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b; // equal when folded: bytewise breaks the tie
}

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return fold(x) == fold(y); });
}

std::size_t nameHashIgnoringCase(std::string_view name) {
    // FNV-1a over the folded bytes.
    std::uint64_t hash = 14695981039346656037u;
    for (const char c : name)
        hash = (hash ^ fold(c)) * 1099511628211u;
    return static_cast<std::size_t>(hash);
}

bool matchesPattern(std::string_view name, std::string_view pattern) {
    // Iterative matcher with one backtrack point for the last `*`.
    std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        // A "*" in the pattern is a wildcard even where the name holds a "*" too.
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || fold(pattern[p]) == fold(name[n]))) {
            ++n;
            ++p;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace platform
