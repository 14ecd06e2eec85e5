#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// One key of an INI file. Section "" is the nameless one: the keys before any header.
struct IniKey {
    std::string_view section;
    std::string_view key;
};

// A value that cannot be stored as one line that reads back as written: it holds a line break or a NUL, or it is
// not UTF-8 text where the file is UTF-16.
class UnstorableValue : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The contents of an INI file, read and updated by the private-profile rules. Every read and every update is one
// pass over the text, with no table of its lines, so a huge file costs its size and no more; each line costs one
// look-up of its name, however many keys are read or set at once. Updates change only the lines they must; every
// other byte stays as it was. A UTF-16LE file (byte-order mark FF FE) is held as UTF-8 and given back in UTF-16LE.
class IniDocument {
public:
    // `newFileLineEnd` ends the lines of a document that has none yet: a new file takes the platform's own.
    explicit IniDocument(std::string fileBytes, std::string_view newFileLineEnd = "\n");

    // The file's bytes in its own encoding, byte-order mark included.
    std::string fileBytes() const;

    // The value of the first key of that name in the first section of that name, blanks and one pair of outer
    // quotes removed; nothing when the section or key is missing.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // Several values in one pass: the same results as value() for each key. The views point into the document.
    std::vector<std::optional<std::string_view>> values(std::span<const IniKey> keys) const;
    // The key names of the first section of that name, in file order, as the file spells them.
    std::vector<std::string> keys(std::string_view section) const;

    // Sets the keys of one section in one pass, with the result of setting them one after the other: a key that is
    // there is replaced in place, a missing one is added after the section's last non-blank line, a missing
    // section is appended at the end. Throws UnstorableValue, before changing anything, for a value that cannot
    // be stored. Returns whether the text changed.
    bool setValues(std::string_view section, std::span<const std::pair<std::string, std::string>> keyValues);
    bool setValue(std::string_view section, std::string_view key, std::string_view value);
    // Removes the line of the first key of that name, or of every key whose name `which` accepts, in the first
    // section of that name. Returns whether the text changed.
    bool removeKey(std::string_view section, std::string_view key);
    bool removeKeys(std::string_view section, const std::function<bool(std::string_view key)>& which);

    // Whether setValue would take the value.
    bool canStore(std::string_view value) const;
    // Whether an update has changed the text since the document was made.
    bool modified() const { return modified_; }

private:
    struct SectionLines;

    SectionLines findSection(std::string_view section) const;
    std::string_view lineEnd() const;
    bool removeWhere(std::string_view section, const std::function<bool(std::string_view key)>& which, bool firstOnly);

    std::string prefix_; // a byte-order mark, kept as the file had it
    bool utf16_ = false;
    std::string oddByte_; // a UTF-16 file's stray last byte, kept
    std::string text_;    // UTF-8, without the byte-order mark
    std::string_view newFileLineEnd_;
    bool modified_ = false;
};

} // namespace platform
