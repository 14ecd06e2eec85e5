#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace finder {

// A scalar of a YAML mapping with the keys that lead to it from the top: game → prefix → "/home/u/Games/x".
struct YamlEntry {
    std::vector<std::string> keys;
    std::string value;
    bool operator==(const YamlEntry&) const = default;
};

// Mappings nest at most this deep; keys deeper down are passed over.
inline constexpr std::size_t kMaxYamlDepth = 16;

// The little YAML that launchers' configuration files use (Lutris' game and system files, as PyYAML writes them):
// block mappings by indentation, `key: value` lines, plain, 'single' and "double" quoted scalars (also keys), and
// scalars folded over several lines. Comments, document markers, sequences, block scalars (| >) and flow
// collections are passed over with what belongs to them. The entries come in the order of the text; a line that
// makes no sense is passed over, so every input gives an answer.
std::vector<YamlEntry> readYamlEntries(std::string_view text);

// The value of the first entry with these keys.
std::optional<std::string> yamlValue(const std::vector<YamlEntry>& entries, const std::vector<std::string>& keys);

} // namespace finder
