#include "yaml_entries.h"

#include "code_points.h"

#include <algorithm>

#include <cstdint>

namespace finder {
namespace {

constexpr std::size_t kNothingSkipped = std::string_view::npos;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

class YamlReader {
public:
    explicit YamlReader(std::string_view text) : text_(text) {}

    std::vector<YamlEntry> read() {
        std::vector<YamlEntry> entries;
        // The open mappings: each key's indentation and text.
        std::vector<std::pair<std::size_t, std::string>> open;
        // Lines indented deeper than this belong to something passed over (a sequence, a block scalar).
        std::size_t skipDeeperThan = kNothingSkipped;
        while (at_ < text_.size()) {
            const std::size_t lineStart = at_;
            const std::size_t indent = skipSpaces();
            if (atLineEnd() || text_[at_] == '#' || (indent == 0 && startsDocumentMarker())) {
                nextLine();
                continue;
            }
            if (indent > skipDeeperThan) {
                nextLine();
                continue;
            }
            skipDeeperThan = kNothingSkipped;
            while (!open.empty() && open.back().first >= indent)
                open.pop_back();
            if (text_[at_] == '\t') {
                // Tabs never indent YAML: the line is malformed.
                skipDeeperThan = indent;
                nextLine();
                continue;
            }
            if (text_[at_] == '-' && (at_ + 1 == text_.size() || isBlank(text_[at_ + 1]) || isLineBreak(at_ + 1))) {
                skipDeeperThan = indent;
                nextLine();
                continue;
            }
            std::string key;
            if (!readKey(key) || open.size() >= kMaxYamlDepth) {
                // Not a mapping's line, or one too deep: it and what hangs below it are passed over.
                skipDeeperThan = indent;
                at_ = lineStart;
                nextLine();
                continue;
            }
            skipBlanks();
            if (atLineEnd() || text_[at_] == '#') {
                open.emplace_back(indent, std::move(key));
                nextLine();
                continue;
            }
            std::string value;
            if (readValue(indent, value)) {
                YamlEntry entry;
                for (const auto& [keyIndent, name] : open)
                    entry.keys.push_back(name);
                entry.keys.push_back(std::move(key));
                entry.value = std::move(value);
                entries.push_back(std::move(entry));
            } else {
                skipDeeperThan = indent;
            }
        }
        return entries;
    }

private:
    bool isLineBreak(std::size_t i) const { return text_[i] == '\n' || text_.substr(i, 2) == "\r\n"; }
    bool atLineEnd() const { return at_ == text_.size() || isLineBreak(at_); }

    bool startsDocumentMarker() const {
        const std::string_view marker = text_.substr(at_, 3);
        const std::size_t after = at_ + 3;
        return (marker == "---" || marker == "...") &&
               (after >= text_.size() || isBlank(text_[after]) || isLineBreak(after));
    }

    std::size_t skipSpaces() {
        const std::size_t start = at_;
        while (at_ < text_.size() && text_[at_] == ' ')
            ++at_;
        return at_ - start;
    }

    void skipBlanks() {
        while (at_ < text_.size() && isBlank(text_[at_]))
            ++at_;
    }

    // Past the end of the current line.
    void nextLine() {
        const std::size_t end = text_.find('\n', at_);
        at_ = end == std::string_view::npos ? text_.size() : end + 1;
    }

    // A key and its colon: quoted, or plain up to the first colon followed by a blank or the line's end.
    bool readKey(std::string& key) {
        if (text_[at_] == '"' || text_[at_] == '\'') {
            if (!readQuoted(key, false)) return false;
            skipBlanks();
            if (at_ == text_.size() || text_[at_] != ':') return false;
            ++at_;
            return atLineEnd() || isBlank(text_[at_]);
        }
        for (std::size_t i = at_; i < text_.size() && !isLineBreak(i); ++i) {
            if (text_[i] == ':' && (i + 1 == text_.size() || isBlank(text_[i + 1]) || isLineBreak(i + 1))) {
                key.assign(text_.substr(at_, i - at_));
                while (!key.empty() && isBlank(key.back()))
                    key.pop_back();
                at_ = i + 1;
                return true;
            }
            if (text_[i] == '#' && i > at_ && isBlank(text_[i - 1])) return false;
        }
        return false;
    }

    // The value after a key at `indent`; false for the kinds of value passed over. Leaves at_ at the next line.
    bool readValue(std::size_t indent, std::string& value) {
        const char first = text_[at_];
        if (first == '"' || first == '\'') {
            const bool closed = readQuoted(value, true);
            nextLine();
            return closed;
        }
        if (first == '|' || first == '>' || first == '[' || first == '{' || first == '&' || first == '!' ||
            first == '*') {
            nextLine();
            return false;
        }
        readPlainLine(value);
        nextLine();
        // A plain scalar goes on over lines indented deeper than its key: folded with a space, or with a line
        // break for each empty line between.
        std::size_t emptyLines = 0;
        while (at_ < text_.size()) {
            const std::size_t lineStart = at_;
            const std::size_t lineIndent = skipSpaces();
            skipBlanks();
            if (atLineEnd() && at_ < text_.size()) {
                ++emptyLines;
                nextLine();
                continue;
            }
            if (at_ == text_.size() || lineIndent <= indent || text_[at_] == '#') {
                at_ = lineStart;
                break;
            }
            value += emptyLines ? std::string(emptyLines, '\n') : std::string(" ");
            emptyLines = 0;
            readPlainLine(value);
            nextLine();
        }
        return true;
    }

    // The rest of the line up to a comment, without trailing blanks.
    void readPlainLine(std::string& value) {
        std::size_t end = at_;
        while (end < text_.size() && !isLineBreak(end) && !(text_[end] == '#' && end > at_ && isBlank(text_[end - 1])))
            ++end;
        std::string_view part = text_.substr(at_, end - at_);
        while (!part.empty() && isBlank(part.back()))
            part.remove_suffix(1);
        value += part;
        at_ = end;
    }

    // A quoted scalar from its opening quote, folded over line breaks where it may span lines (a key may not);
    // false when it does not close.
    bool readQuoted(std::string& out, bool overLines) {
        const char quote = text_[at_++];
        // Blanks at the end of `out` that the text held as such (not escaped): a fold drops them.
        std::size_t literalBlanks = 0;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (isLineBreak(at_)) {
                if (!overLines) return false;
                out.resize(out.size() - literalBlanks);
                literalBlanks = 0;
                out += foldedBreaks();
                continue;
            }
            if (c == quote) {
                if (quote == '\'' && at_ + 1 < text_.size() && text_[at_ + 1] == '\'') {
                    out += '\'';
                    at_ += 2;
                    literalBlanks = 0;
                    continue;
                }
                ++at_;
                return true;
            }
            if (c == '\\' && quote == '"' && at_ + 1 < text_.size()) {
                ++at_;
                if (isLineBreak(at_)) {
                    if (!overLines) return false;
                    // An escaped line break joins the lines with nothing between.
                    foldedBreaks();
                } else {
                    readEscape(out);
                }
                literalBlanks = 0;
                continue;
            }
            out += c;
            literalBlanks = isBlank(c) ? literalBlanks + 1 : 0;
            ++at_;
        }
        return false;
    }

    // From a line break inside a quoted scalar to the next line's text: a space, or a line break for each empty
    // line between.
    std::string foldedBreaks() {
        std::size_t breaks = 0;
        while (at_ < text_.size() && isLineBreak(at_)) {
            at_ += text_[at_] == '\n' ? 1 : 2;
            ++breaks;
            skipBlanks();
        }
        return breaks > 1 ? std::string(breaks - 1, '\n') : std::string(" ");
    }

    // The escape after a backslash in double quotes; one it does not know stays as written.
    void readEscape(std::string& out) {
        const char c = text_[at_++];
        const std::string_view simple = "0abtnvfre \"/\\";
        const std::string_view meaning = std::string_view("\0\a\b\t\n\v\f\r\x1b \"/\\", 13);
        if (const std::size_t i = simple.find(c); i != std::string_view::npos) {
            out += meaning[i];
            return;
        }
        const std::string_view named = "N_LP";
        constexpr std::uint32_t kNamed[] = {0x85, 0xA0, 0x2028, 0x2029};
        if (const std::size_t i = named.find(c); i != std::string_view::npos) {
            appendCodePoint(out, kNamed[i]);
            return;
        }
        const std::size_t digits = c == 'x' ? 2 : c == 'u' ? 4 : c == 'U' ? 8 : 0;
        if (digits && at_ + digits <= text_.size()) {
            std::uint32_t code = 0;
            const std::string_view hex = text_.substr(at_, digits);
            if (std::all_of(hex.begin(), hex.end(), [&](char h) {
                    const bool digit = (h >= '0' && h <= '9') || (h >= 'a' && h <= 'f') || (h >= 'A' && h <= 'F');
                    if (digit)
                        code = code * 16 + static_cast<std::uint32_t>(h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10);
                    return digit;
                })) {
                appendCodePoint(out, code);
                at_ += digits;
                return;
            }
        }
        out += '\\';
        out += c;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

} // namespace

std::vector<YamlEntry> readYamlEntries(std::string_view text) {
    return YamlReader(text).read();
}

std::optional<std::string> yamlValue(const std::vector<YamlEntry>& entries, const std::vector<std::string>& keys) {
    for (const auto& entry : entries)
        if (entry.keys == keys) return entry.value;
    return std::nullopt;
}

} // namespace finder
