#include "platform/ini/ini_document.h"

#include "platform/text/name_order.h"
#include "platform/text/utf16_text.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace platform {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16Mark = "\xFF\xFE";

// Space, tab, \v, \f and Ctrl-Z, the end-of-file mark old editors leave after the last value.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A';
}

bool isLineBreak(char c) {
    return c == '\n' || c == '\r';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A NUL ends the name or value it stands in; the rest of the line is ignored.
std::string_view upToNul(std::string_view line) {
    return line.substr(0, line.find('\0'));
}

bool isQuote(char c) {
    return c == '"' || c == '\'';
}

bool hasOuterQuotes(std::string_view text) {
    return text.size() >= 2 && isQuote(text.front()) && text.front() == text.back();
}

struct Line {
    std::size_t begin; // first byte of the line
    std::size_t end;   // first byte of its line end
    std::size_t next;  // first byte of the next line
};

// "\r\n", "\n" and a lone "\r" each end a line.
Line lineAt(std::string_view text, std::size_t begin) {
    std::size_t end = begin;
    while (end < text.size() && !isLineBreak(text[end]))
        ++end;
    std::size_t next = end;
    if (next < text.size()) next += text[next] == '\r' && next + 1 < text.size() && text[next + 1] == '\n' ? 2 : 1;
    return {begin, end, next};
}

// What one line is to the profile rules, with the line's NUL rule and blanks applied.
struct LineMeaning {
    enum Kind { Other, Header, Key } kind = Other;
    std::string_view name;     // of the section or key
    std::string_view rawValue; // of a key, as it stands after "="
};

LineMeaning meaningOf(std::string_view line) {
    const std::string_view text = trimmed(upToNul(line));
    if (text.empty() || text.front() == ';') return {};
    if (text.front() == '[') {
        // The name ends at the first "]"; a line without one is no header, and no key either.
        const std::size_t close = text.find(']');
        if (close != std::string_view::npos) return {LineMeaning::Header, trimmed(text.substr(1, close - 1)), {}};
    }
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return {};
    return {LineMeaning::Key, trimmed(text.substr(0, equals)), text.substr(equals + 1)};
}

bool sameName(std::string_view a, std::string_view b) {
    return sameNameIgnoringCase(trimmed(a), trimmed(b));
}

// Section and key names looked up as sameNameIgnoringCase compares them, so that a line costs one look-up however
// many names are wanted.
struct NameHash {
    std::size_t operator()(std::string_view name) const { return nameHashIgnoringCase(name); }
};
struct NameEqual {
    bool operator()(std::string_view a, std::string_view b) const { return sameNameIgnoringCase(a, b); }
};
template <class T> using NameMap = std::unordered_map<std::string_view, T, NameHash, NameEqual>;

std::string_view readValue(std::string_view raw) {
    std::string_view value = trimmed(raw);
    if (hasOuterQuotes(value)) value = value.substr(1, value.size() - 2);
    return value;
}

// Quotes what reading would otherwise change: blanks at either end, or a pair of outer quotes of its own.
std::string storedValue(std::string_view value) {
    const bool padded = !value.empty() && (isBlank(value.front()) || isBlank(value.back()));
    if (padded || hasOuterQuotes(value)) return "\"" + std::string(value) + "\"";
    return std::string(value);
}

// Reading skips whole runs of blank lines in one loop: a file of nothing but line ends costs little more than
// reading it.
std::array<bool, 256> makeSkippable() {
    std::array<bool, 256> table{};
    for (char c : {' ', '\t', '\v', '\f', '\x1A', '\r', '\n'})
        table[static_cast<unsigned char>(c)] = true;
    return table;
}
const std::array<bool, 256> kSkippable = makeSkippable();

// Calls visit(meaning) for every line that means something, in file order, until it returns false.
template <class Visit> void forEachMeaningfulLine(std::string_view text, Visit visit) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && kSkippable[static_cast<unsigned char>(text[pos])])
            ++pos;
        if (pos == text.size()) break;
        const Line line = lineAt(text, pos);
        const LineMeaning meaning = meaningOf(text.substr(line.begin, line.end - line.begin));
        if (meaning.kind != LineMeaning::Other && !visit(meaning)) break;
        pos = line.next;
    }
}

} // namespace

// The lines of the first section of a name: from the line after its header up to the next header. The nameless
// section runs from the top of the file to the first header.
struct IniDocument::SectionLines {
    bool found = false;
    std::size_t begin = 0;
    std::size_t end = 0;
};

IniDocument::IniDocument(std::string fileBytes, std::string_view newFileLineEnd) : newFileLineEnd_(newFileLineEnd) {
    const std::string_view bytes = fileBytes;
    if (bytes.starts_with(kUtf16Mark)) {
        prefix_ = kUtf16Mark;
        utf16_ = true;
        std::string_view units = bytes.substr(kUtf16Mark.size());
        if (units.size() % 2 != 0) {
            oddByte_ = units.back();
            units.remove_suffix(1);
        }
        text_ = utf8FromUtf16le(units);
    } else if (bytes.starts_with(kUtf8Mark)) {
        prefix_ = kUtf8Mark;
        text_ = bytes.substr(kUtf8Mark.size());
    } else {
        text_ = std::move(fileBytes);
    }
}

std::string IniDocument::fileBytes() const {
    if (utf16_) return prefix_ + utf16leFromUtf8(text_) + oddByte_;
    return prefix_ + text_;
}

std::vector<std::optional<std::string_view>> IniDocument::values(std::span<const IniKey> keys) const {
    // The requests not answered yet, by section and key name: the indices of those that ask for that key.
    NameMap<NameMap<std::vector<std::size_t>>> open;
    std::size_t openCount = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string_view key = trimmed(keys[i].key);
        if (key.empty()) continue; // never a key
        open[trimmed(keys[i].section)][key].push_back(i);
        ++openCount;
    }
    std::vector<std::optional<std::string_view>> found(keys.size());
    // The section being read, the nameless one first. Only the first section of a name counts: once read, its
    // requests that are left go unanswered.
    auto section = open.find("");
    forEachMeaningfulLine(text_, [&](const LineMeaning& line) {
        if (line.kind == LineMeaning::Header) {
            if (section != open.end()) {
                for (const auto& [key, requests] : section->second)
                    openCount -= requests.size();
                open.erase(section);
            }
            section = open.find(line.name);
        } else if (section != open.end()) {
            // The first key of a name wins.
            if (const auto requests = section->second.find(line.name); requests != section->second.end()) {
                for (const std::size_t i : requests->second)
                    found[i] = readValue(line.rawValue);
                openCount -= requests->second.size();
                section->second.erase(requests);
            }
        }
        return openCount > 0;
    });
    return found;
}

std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const {
    const IniKey request[] = {{section, key}};
    const auto found = values(request).front();
    if (!found) return std::nullopt;
    return std::string(*found);
}

std::vector<std::string> IniDocument::keys(std::string_view section) const {
    std::vector<std::string> names;
    bool inside = trimmed(section).empty();
    forEachMeaningfulLine(text_, [&](const LineMeaning& line) {
        if (line.kind == LineMeaning::Header) {
            if (inside) return false;
            inside = sameName(line.name, section);
        } else if (inside && !line.name.empty()) {
            names.emplace_back(line.name);
        }
        return true;
    });
    return names;
}

IniDocument::SectionLines IniDocument::findSection(std::string_view section) const {
    const bool nameless = trimmed(section).empty();
    SectionLines lines{nameless, 0, 0};
    for (std::size_t pos = 0; pos < text_.size();) {
        const Line line = lineAt(text_, pos);
        const LineMeaning meaning = meaningOf(std::string_view(text_).substr(line.begin, line.end - line.begin));
        if (meaning.kind == LineMeaning::Header) {
            if (lines.found) {
                lines.end = line.begin;
                return lines;
            }
            if (sameName(meaning.name, section)) lines = {true, line.next, line.next};
        }
        pos = line.next;
    }
    lines.end = text_.size();
    return lines;
}

std::string_view IniDocument::lineEnd() const {
    if (text_.empty()) return newFileLineEnd_;
    const Line first = lineAt(text_, 0);
    return std::string_view(text_).substr(first.end, first.next - first.end) == "\r\n" ? "\r\n" : "\n";
}

bool IniDocument::canStore(std::string_view value) const {
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) return false;
    return !utf16_ || isUtf8(value);
}

bool IniDocument::setValues(std::string_view section, std::span<const std::pair<std::string, std::string>> keyValues) {
    for (const auto& [key, value] : keyValues)
        if (!canStore(value)) throw UnstorableValue("a value that cannot be stored");

    // The keys to set, each once with its last value, in the order they first appear, and the index of each.
    std::vector<std::pair<std::string_view, std::string_view>> wanted;
    NameMap<std::size_t> indexOf;
    indexOf.reserve(keyValues.size());
    for (const auto& keyValue : keyValues) {
        // Blanks around a name are no part of it: a new key is written as a later update would rewrite it.
        const std::string_view key = trimmed(keyValue.first);
        const auto [index, added] = indexOf.try_emplace(key, wanted.size());
        if (added)
            wanted.emplace_back(key, keyValue.second);
        else
            wanted[index->second].second = keyValue.second;
    }
    if (wanted.empty()) return false;

    const std::string eol(lineEnd());
    const SectionLines lines = findSection(section);
    std::string out;
    if (!lines.found) {
        out = text_;
        if (!out.empty() && !isLineBreak(out.back())) out += eol;
        out += "[" + std::string(trimmed(section)) + "]" + eol;
        for (const auto& [key, value] : wanted)
            out += std::string(key) + "=" + storedValue(value) + eol;
        text_ = std::move(out);
        return modified_ = true;
    }

    // Where each wanted key stands (its first line in the section), and where missing ones go.
    std::vector<std::optional<Line>> at(wanted.size());
    std::size_t insertAt = lines.begin;
    // A header on the last line, without a line end of its own, gets one before the first key.
    bool insertNeedsLineEnd = lines.begin > 0 && !isLineBreak(text_[lines.begin - 1]);
    for (std::size_t pos = lines.begin; pos < lines.end;) {
        const Line line = lineAt(text_, pos);
        const std::string_view content = std::string_view(text_).substr(line.begin, line.end - line.begin);
        if (!trimmed(upToNul(content)).empty()) {
            insertAt = line.next;
            insertNeedsLineEnd = line.end == line.next;
        }
        const LineMeaning meaning = meaningOf(content);
        if (meaning.kind == LineMeaning::Key)
            if (const auto index = indexOf.find(meaning.name); index != indexOf.end() && !at[index->second])
                at[index->second] = line;
        pos = line.next;
    }

    struct Edit {
        std::size_t begin, end;
        std::string text;
    };
    std::vector<Edit> edits;
    std::string inserted;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const auto& [key, value] = wanted[i];
        if (!at[i]) {
            inserted += std::string(key) + "=" + storedValue(value) + eol;
            continue;
        }
        const std::string_view content = std::string_view(text_).substr(at[i]->begin, at[i]->end - at[i]->begin);
        const LineMeaning existing = meaningOf(content);
        if (readValue(existing.rawValue) == value) continue;
        edits.push_back({at[i]->begin, at[i]->end, std::string(existing.name) + "=" + storedValue(value)});
    }
    if (!inserted.empty()) edits.push_back({insertAt, insertAt, (insertNeedsLineEnd ? eol : "") + inserted});
    if (edits.empty()) return false;

    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.begin < b.begin; });
    std::size_t copied = 0;
    for (const Edit& edit : edits) {
        out.append(text_, copied, edit.begin - copied);
        out += edit.text;
        copied = edit.end;
    }
    out.append(text_, copied);
    text_ = std::move(out);
    return modified_ = true;
}

bool IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
    const std::pair<std::string, std::string> keyValue[] = {{std::string(key), std::string(value)}};
    return setValues(section, keyValue);
}

bool IniDocument::removeKey(std::string_view section, std::string_view key) {
    const auto isKey = [&](std::string_view name) { return sameName(name, key); };
    return removeWhere(section, isKey, true);
}

bool IniDocument::removeKeys(std::string_view section, const std::function<bool(std::string_view key)>& which) {
    return removeWhere(section, which, false);
}

bool IniDocument::removeWhere(std::string_view section, const std::function<bool(std::string_view key)>& which,
                              bool firstOnly) {
    const SectionLines lines = findSection(section);
    if (!lines.found) return false;
    std::string out;
    std::size_t copied = 0;
    bool removed = false;
    for (std::size_t pos = lines.begin; pos < lines.end;) {
        const Line line = lineAt(text_, pos);
        pos = line.next;
        if (removed && firstOnly) break;
        const LineMeaning meaning = meaningOf(std::string_view(text_).substr(line.begin, line.end - line.begin));
        if (meaning.kind != LineMeaning::Key || meaning.name.empty() || !which(meaning.name)) continue;
        out.append(text_, copied, line.begin - copied);
        copied = line.next;
        removed = true;
        const std::string_view rest = std::string_view(text_).substr(line.next);
        if (!out.empty() && out.back() == '\r' && rest.starts_with('\n')) {
            // A line ending in a lone CR must not meet the LF of a blank line that follows the removed one: the two
            // would read as one line end, and the blank line would vanish. A CR in the removed line's place pairs
            // with that LF instead, and the lines before keep their ends.
            out += '\r';
        } else if (line.begin == 0 && prefix_.empty() &&
                   (rest.starts_with(kUtf8Mark) || rest.starts_with(kUtf16Mark))) {
            // A byte-order mark inside the file would become the file's own and change how all of it reads: the
            // first line keeps its line end.
            copied = line.end;
        }
    }
    if (!removed) return false;
    out.append(text_, copied);
    text_ = std::move(out);
    return modified_ = true;
}

} // namespace platform
