/*
 * Holds a whole INI text in one string and finds sections and keys in it through a table of line
 * offsets. A lookup goes from a section name to a span of lines, then to the first matching key
 * line, then to its decoded value. Updates splice the string and then call reparse, since offsets
 * and views taken before the splice no longer fit. readValue undoes the quoting that storedValue
 * adds, so the two must change together.
 */
#include "ini_document.h"

#include "name_order.h"

namespace platform {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

// The result is a view into the argument's storage, so it lasts no longer than that; text of
// blanks alone becomes empty.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isQuote(char c) {
    return c == '"' || c == '\'';
}

// The length check keeps a lone quote character from counting as both ends of a pair; "a' with two
// different quotes is no pair either.
bool hasOuterQuotes(std::string_view text) {
    return text.size() >= 2 && isQuote(text.front()) && text.front() == text.back();
}

// "[name]" with anything after the bracket; a line without "]" is no header.
std::optional<std::string_view> headerName(std::string_view line) {
    line = trimmed(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // Blanks inside the brackets go too: "[ Video ] x" has its bracket at 8, so the 7 characters "
    // Video " are taken and trimmed to "Video".
    return trimmed(line.substr(1, close - 1));
}

struct KeyLine {
    std::string_view name;
    std::string_view rawValue;
};

std::optional<KeyLine> keyLine(std::string_view line) {
    const std::string_view text = trimmed(line);
    // Headers are ruled out before the search for "=", so "[a]=b" is a header, while "[a=b" has no
    // closing bracket and counts as a key named "[a".
    if (text.empty() || text.front() == ';' || headerName(text)) return std::nullopt;
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    // The first "=" splits the line, so "a=b=c" gives the name "a" and the raw value "b=c". Both
    // views point into the line.
    return KeyLine{trimmed(text.substr(0, equals)), text.substr(equals + 1)};
}

std::string readValue(std::string_view raw) {
    std::string_view value = trimmed(raw);
    // One pair is removed and the inside is not trimmed again, which is how quoted blanks survive.
    if (hasOuterQuotes(value)) value = value.substr(1, value.size() - 2);
    return std::string(value);
}

// Quotes what reading would otherwise change: blanks at either end, or a pair of outer quotes of its own.
std::string storedValue(std::string_view value) {
    const bool padded = !value.empty() && (isBlank(value.front()) || isBlank(value.back()));
    // The value "a" with its own quotes is stored as ""a"", and readValue strips just the outer
    // pair.
    if (padded || hasOuterQuotes(value)) return "\"" + std::string(value) + "\"";
    return std::string(value);
}

} // namespace

IniDocument::IniDocument(std::string text) : text_(std::move(text)) {
    reparse();
}

void IniDocument::reparse() {
    lines_.clear();
    // The mark must be skipped, or a header on the first line would not start with "[" and its
    // section would not be found.
    bodyBegin_ = std::string_view(text_).starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    std::size_t begin = bodyBegin_;
    while (begin < text_.size()) {
        std::size_t end = text_.find_first_of("\r\n", begin);
        std::size_t next;
        if (end == std::string::npos) {
            end = next = text_.size();
        } else {
            // "\r\n" counts as one line end, a lone "\r" or "\n" as one too. "a\r\nb" gives {0, 1,
            // 3} and {3, 4, 4}: end equals next only on a last line without a line end, which
            // setValue relies on.
            next = end + (text_.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        }
        lines_.push_back({begin, end, next});
        begin = next;
    }
}

std::string_view IniDocument::content(const Line& line) const {
    return std::string_view(text_).substr(line.begin, line.end - line.begin);
}

std::optional<IniDocument::SectionSpan> IniDocument::findSection(std::string_view section) const {
    section = trimmed(section);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto name = headerName(content(lines_[i]));
        if (!name || !sameNameIgnoringCase(*name, section)) continue;
        std::size_t last = i;
        // The section runs up to the line before the next header. For a header with nothing after
        // it last equals header, and loops over the keys run zero times.
        while (last + 1 < lines_.size() && !headerName(content(lines_[last + 1])))
            ++last;
        return SectionSpan{i, last};
    }
    return std::nullopt;
}

std::optional<std::size_t> IniDocument::findKey(const SectionSpan& span, std::string_view key) const {
    key = trimmed(key);
    for (std::size_t i = span.header + 1; i <= span.last; ++i) {
        const auto line = keyLine(content(lines_[i]));
        if (line && sameNameIgnoringCase(line->name, key)) return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const {
    const auto span = findSection(section);
    if (!span) return std::nullopt;
    const auto index = findKey(*span, key);
    if (!index) return std::nullopt;
    // keyLine cannot come back empty here, because findKey returns only lines it accepted.
    return readValue(keyLine(content(lines_[*index]))->rawValue);
}

std::vector<std::string> IniDocument::keys(std::string_view section) const {
    std::vector<std::string> names;
    if (const auto span = findSection(section)) {
        // A name that occurs twice in the section is listed twice.
        for (std::size_t i = span->header + 1; i <= span->last; ++i)
            if (const auto line = keyLine(content(lines_[i]))) names.emplace_back(line->name);
    }
    return names;
}

std::string_view IniDocument::lineEnd() const {
    // The first line sets the style for all added lines; an empty text or one without "\r\n" there
    // gets "\n".
    if (!lines_.empty() && text_.compare(lines_.front().end, 2, "\r\n") == 0) return "\r\n";
    return "\n";
}

bool IniDocument::setValue(std::string_view section, std::string_view key, std::string_view newValue) {
    const std::string eol(lineEnd());
    const auto span = findSection(section);
    if (!span) {
        std::string addition;
        // Without this a last line lacking its line end would run into the new header.
        if (!lines_.empty() && lines_.back().end == lines_.back().next) addition += eol;
        addition += "[" + std::string(section) + "]" + eol + std::string(key) + "=" + storedValue(newValue) + eol;
        text_ += addition;
        reparse();
        return true;
    }
    if (const auto index = findKey(*span, key)) {
        const Line& line = lines_[*index];
        const KeyLine existing = *keyLine(content(line));
        // The decoded values are compared, so a value that differs only in its quoting or outer
        // blanks leaves the line alone.
        if (readValue(existing.rawValue) == newValue) return false;
        // The name is copied into a new string before the splice, as it is a view into text_. The
        // range stops at end, so the line keeps its own line end.
        text_.replace(line.begin, line.end - line.begin, std::string(existing.name) + "=" + storedValue(newValue));
        reparse();
        return true;
    }
    std::size_t after = span->last;
    // The new key goes above the blank lines that close the section: with "[a]", "x=1", "", "[b]"
    // it lands right after "x=1". The header line bounds the walk in an empty section.
    while (after > span->header && trimmed(content(lines_[after])).empty())
        --after;
    const Line& line = lines_[after];
    std::string insertion = line.end == line.next ? eol : std::string();
    insertion += std::string(key) + "=" + storedValue(newValue) + eol;
    text_.insert(line.next, insertion);
    reparse();
    return true;
}

bool IniDocument::removeKey(std::string_view section, std::string_view key) {
    const auto span = findSection(section);
    if (!span) return false;
    const auto index = findKey(*span, key);
    if (!index) return false;
    const Line& line = lines_[*index];
    // Erasing up to next takes the line end along, so no empty line is left behind.
    text_.erase(line.begin, line.next - line.begin);
    reparse();
    return true;
}

std::string IniDocument::newFileText(std::string_view section, std::string_view key, std::string_view value) {
    // An empty document has no sections, so setValue takes its append branch and writes the header
    // and the key with "\n" line ends.
    IniDocument document{std::string()};
    document.setValue(section, key, value);
    return document.text();
}

} // namespace platform
