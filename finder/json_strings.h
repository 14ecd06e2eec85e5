#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace finder {

// A member of a JSON object whose value is a string, at any depth: "winePrefix": "/home/u/Games/Heroic/Prefixes/x".
struct JsonString {
    std::string key;
    std::string value;
    bool operator==(const JsonString&) const = default;
};

// Objects and arrays nest at most this deep; a deeper one ends the reading.
inline constexpr int kMaxJsonDepth = 32;

// The string members of every object in the text, in their order, with escapes decoded (\uXXXX to UTF-8, a lone
// surrogate to U+FFFD); numbers, literals and strings in arrays are read over. Reading stops at the first thing out
// of place and keeps the members completed before it.
std::vector<JsonString> readJsonStrings(std::string_view text);

// The values of the members with this key.
std::vector<std::string> jsonValues(const std::vector<JsonString>& members, std::string_view key);

} // namespace finder
