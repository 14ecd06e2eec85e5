#include "json_strings.h"

#include "code_points.h"

#include <cstdint>
#include <optional>

namespace finder {
namespace {

class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    std::vector<JsonString> read() {
        readValue(0);
        return std::move(members_);
    }

private:
    // False when the text is out of place here; reading ends then.
    bool readValue(int depth) {
        skipSpace();
        if (at_ == text_.size()) return false;
        const char c = text_[at_];
        if (c == '{' || c == '[')
            return depth < kMaxJsonDepth && (c == '{' ? readObject(depth + 1) : readArray(depth + 1));
        if (c == '"') return readString().has_value();
        const std::size_t start = at_;
        while (at_ < text_.size() &&
               std::string_view("+-.0123456789abcdefghijklmnopqrstuvwxyzE").find(text_[at_]) != std::string_view::npos)
            ++at_;
        return at_ > start;
    }

    bool readObject(int depth) {
        ++at_;
        skipSpace();
        if (take('}')) return true;
        do {
            skipSpace();
            auto key = readString();
            skipSpace();
            if (!key || !take(':')) return false;
            skipSpace();
            if (at_ < text_.size() && text_[at_] == '"') {
                auto value = readString();
                if (!value) return false;
                members_.push_back({std::move(*key), std::move(*value)});
            } else if (!readValue(depth)) {
                return false;
            }
            skipSpace();
        } while (take(','));
        return take('}');
    }

    bool readArray(int depth) {
        ++at_;
        skipSpace();
        if (take(']')) return true;
        do {
            if (!readValue(depth)) return false;
            skipSpace();
        } while (take(','));
        return take(']');
    }

    std::optional<std::string> readString() {
        if (!take('"')) return std::nullopt;
        std::string text;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') return text;
            if (c != '\\') {
                text += c;
                continue;
            }
            if (at_ == text_.size()) break;
            const char escaped = text_[at_++];
            const std::string_view simple = "\"\\/bfnrt";
            const std::string_view meaning = "\"\\/\b\f\n\r\t";
            if (const std::size_t i = simple.find(escaped); i != std::string_view::npos) {
                text += meaning[i];
            } else if (escaped == 'u') {
                auto code = hex4();
                if (!code) return std::nullopt;
                if (*code >= 0xD800 && *code < 0xDC00 && text_.substr(at_, 2) == "\\u") {
                    const std::size_t pairAt = at_;
                    at_ += 2;
                    const auto low = hex4();
                    if (low && *low >= 0xDC00 && *low < 0xE000)
                        code = 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
                    else
                        at_ = pairAt; // the next escape stands on its own
                }
                appendCodePoint(text, *code);
            } else {
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    std::optional<std::uint32_t> hex4() {
        if (at_ + 4 > text_.size()) return std::nullopt;
        std::uint32_t code = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = text_[at_++];
            const bool digit = h >= '0' && h <= '9';
            const char lower = static_cast<char>(h | 0x20);
            if (!digit && !(lower >= 'a' && lower <= 'f')) return std::nullopt;
            code = code * 16 + static_cast<std::uint32_t>(digit ? h - '0' : lower - 'a' + 10);
        }
        return code;
    }

    bool take(char c) {
        if (at_ == text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }

    void skipSpace() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::vector<JsonString> members_;
};

} // namespace

std::vector<JsonString> readJsonStrings(std::string_view text) {
    return JsonReader(text).read();
}

std::vector<std::string> jsonValues(const std::vector<JsonString>& members, std::string_view key) {
    std::vector<std::string> values;
    for (const auto& member : members)
        if (member.key == key) values.push_back(member.value);
    return values;
}

} // namespace finder
