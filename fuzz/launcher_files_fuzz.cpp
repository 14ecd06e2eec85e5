// The same bytes go to each reader of the launchers' files, and what each reads, written back in its own format,
// reads back the same: no key, value or level of nesting is lost or made up on the way. Nesting stays within each
// reader's bound.
#include "finder/json_strings.h"
#include "finder/keyvalues_text.h"
#include "finder/yaml_entries.h"
#include "fuzz_check.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

enum class Format { KeyValues, Yaml, Json };

// A quoted token with what would end it escaped, and what else the format cannot hold as it is: KeyValues holds a
// line break inside quotes, YAML would fold it, JSON allows no control character.
std::string quoted(const std::string& text, Format format) {
    std::string out = "\"";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (format == Format::Yaml && (c == '\n' || c == '\r' || c == '\t')) {
            out += c == '\n' ? "\\n" : c == '\r' ? "\\r" : "\\t";
        } else if (format == Format::Json && u < 0x20) {
            const char* hex = "0123456789abcdef";
            out += "\\u00";
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    return out + '"';
}

std::string keyValuesText(const std::vector<finder::KeyValue>& keys) {
    std::string text;
    for (const auto& entry : keys) {
        text += quoted(entry.key, Format::KeyValues) + " ";
        text +=
            entry.isBlock ? "{\n" + keyValuesText(entry.block) + "}\n" : quoted(entry.value, Format::KeyValues) + "\n";
    }
    return text;
}

int depthOf(const std::vector<finder::KeyValue>& keys) {
    int depth = 0;
    for (const auto& entry : keys)
        if (entry.isBlock) depth = std::max(depth, 1 + depthOf(entry.block));
    return depth;
}

std::string yamlText(const std::vector<finder::YamlEntry>& entries) {
    std::string text;
    for (const auto& entry : entries) {
        for (std::size_t i = 0; i < entry.keys.size(); ++i) {
            text += std::string(2 * i, ' ') + quoted(entry.keys[i], Format::Yaml) + ":";
            text += i + 1 == entry.keys.size() ? " " + quoted(entry.value, Format::Yaml) + "\n" : "\n";
        }
    }
    return text;
}

std::string jsonText(const std::vector<finder::JsonString>& members) {
    std::string text = "{";
    for (const auto& member : members)
        text +=
            (text.size() > 1 ? "," : "") + quoted(member.key, Format::Json) + ":" + quoted(member.value, Format::Json);
    return text + "}";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    const auto keys = finder::readKeyValues(text);
    FUZZ_CHECK(depthOf(keys) <= finder::kMaxKeyValuesDepth);
    FUZZ_CHECK(finder::readKeyValues(keyValuesText(keys)) == keys);

    const auto entries = finder::readYamlEntries(text);
    for (const auto& entry : entries)
        FUZZ_CHECK(!entry.keys.empty() && entry.keys.size() <= finder::kMaxYamlDepth);
    FUZZ_CHECK(finder::readYamlEntries(yamlText(entries)) == entries);

    const auto members = finder::readJsonStrings(text);
    FUZZ_CHECK(finder::readJsonStrings(jsonText(members)) == members);
    return 0;
}
