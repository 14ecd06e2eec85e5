#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace finder {

// One key of Valve's KeyValues text (libraryfolders.vdf): with a value, or with a block of keys in braces.
struct KeyValue {
    std::string key;
    std::string value;
    bool isBlock = false;
    std::vector<KeyValue> block;
    bool operator==(const KeyValue&) const = default;
};

// Blocks nest at most this deep (a top-level key's block is at depth 1); a deeper one ends the reading.
inline constexpr int kMaxKeyValuesDepth = 16;

// The keys at the top of the text, in their order. Tokens are quoted (escapes \\ \" \n \t; any other backslash
// stays as written, as in a Windows path) or bare (up to white space, a quote or a brace); `//` starts a comment to
// the end of the line. Reading stops at the first thing out of place (an unclosed quote, a key without its value, a
// stray or missing brace, a block nested too deep) and keeps every key completed before it, with the blocks that
// were open then: a file cut short still names what it named before the cut.
std::vector<KeyValue> readKeyValues(std::string_view text);

} // namespace finder
