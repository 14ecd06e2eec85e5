#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The text of an INI file, read and updated by the private-profile rules. Updates change only the lines they
// must; every other byte stays as it was.
class IniDocument {
public:
    explicit IniDocument(std::string text);

    const std::string& text() const { return text_; }

    // The value of the first key of that name in the first section of that name, blanks and one pair of outer
    // quotes removed; nothing when the section or key is missing.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // The key names of the first section of that name, in file order, as the file spells them.
    std::vector<std::string> keys(std::string_view section) const;

    // Both return whether the text changed. A value holding a line break is the caller's to refuse.
    bool setValue(std::string_view section, std::string_view key, std::string_view newValue);
    bool removeKey(std::string_view section, std::string_view key);

    // The text of a file that does not exist yet, holding just this key.
    static std::string newFileText(std::string_view section, std::string_view key, std::string_view value);

private:
    struct Line {
        std::size_t begin; // first byte of the line
        std::size_t end;   // first byte of its line end
        std::size_t next;  // first byte of the next line
    };
    struct SectionSpan {
        std::size_t header; // index of the header line
        std::size_t last;   // index of the section's last line
    };

    std::string_view content(const Line& line) const;
    std::optional<SectionSpan> findSection(std::string_view section) const;
    std::optional<std::size_t> findKey(const SectionSpan& span, std::string_view key) const;
    std::string_view lineEnd() const;
    void reparse();

    std::string text_;
    std::size_t bodyBegin_ = 0; // after a byte-order mark
    std::vector<Line> lines_;
};

} // namespace platform
