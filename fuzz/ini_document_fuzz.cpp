// An INI text and one update, both made from the input. After setting a value it reads back as set; every other
// key reads as before; and the update changed at most one line's text or added text in one place, so every
// untouched line stays byte for byte. Removing a key changes no other key either.
#include "fuzz_check.h"
#include "platform/ini/ini_document.h"
#include "platform/text/name_order.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::IniDocument;

// The sections whose keys are compared, and the names an update picks from.
const char* const kSections[] = {"", "a", "Paths", "b"};
const char* const kKeys[] = {"k", "Data1", "x", "K"};

using Snapshot = std::map<std::pair<std::string, std::string>, std::optional<std::string>>;

Snapshot snapshot(const IniDocument& document) {
    Snapshot values;
    for (const char* section : kSections)
        for (const std::string& key : document.keys(section))
            values[{section, key}] = document.value(section, key);
    return values;
}

// Every key of `before` but the one updated reads the same in `after`.
void checkOthersUnchanged(const Snapshot& before, const IniDocument& after, const std::string& section,
                          const std::string& key) {
    for (const auto& [name, value] : before) {
        if (platform::sameNameIgnoringCase(name.first, section) && platform::sameNameIgnoringCase(name.second, key))
            continue; // the key updated, in any spelling
        FUZZ_CHECK(after.value(name.first, name.second) == value);
    }
}

bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const unsigned choice = data[0];
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The last line of the input is the value; the text before it is the file.
    const std::size_t split = rest.rfind('\n');
    const std::string file(rest.substr(0, split == std::string_view::npos ? 0 : split));
    const std::string value(split == std::string_view::npos ? rest : rest.substr(split + 1));
    const std::string section = kSections[choice & 3];
    const std::string key = kKeys[choice >> 2 & 3];

    IniDocument document(file);
    FUZZ_CHECK(IniDocument(file).fileBytes() == file);
    const Snapshot before = snapshot(document);

    if (choice & 16) {
        document.removeKey(section, key);
        checkOthersUnchanged(before, document, section, key);
        return 0;
    }
    if (!document.canStore(value)) {
        bool refused = false;
        try {
            document.setValue(section, key, value);
        } catch (const platform::UnstorableValue&) {
            refused = true;
        }
        FUZZ_CHECK(refused && document.fileBytes() == file);
        return 0;
    }
    document.setValue(section, key, value);
    FUZZ_CHECK(document.value(section, key) == value);
    checkOthersUnchanged(before, document, section, key);

    // One region changed, within one line: the bytes before and after it are the file's own.
    const std::string after = document.fileBytes();
    if (file.starts_with("\xFF\xFE")) return 0; // compared as UTF-16 bytes, a line is not a run of bytes
    std::size_t prefix = 0;
    while (prefix < file.size() && prefix < after.size() && file[prefix] == after[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < file.size() - prefix && suffix < after.size() - prefix &&
           file[file.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    FUZZ_CHECK(!hasLineBreak(std::string_view(file).substr(prefix, file.size() - prefix - suffix)));
    return 0;
}
