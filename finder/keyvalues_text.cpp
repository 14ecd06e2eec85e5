#include "keyvalues_text.h"

namespace finder {
namespace {

class KeyValuesReader {
public:
    explicit KeyValuesReader(std::string_view text) : text_(text) {}

    // The keys up to the end of the text (depth 0) or up to the brace that closes a block.
    std::vector<KeyValue> readBlock(int depth) {
        std::vector<KeyValue> keys;
        while (!stopped_) {
            std::string key;
            const Token token = next(key);
            if (token == Token::End || token == Token::Close) {
                // A block ends at its brace, the text at its end; either one in the other's place is malformed.
                stopped_ = (token == Token::End) != (depth == 0);
                break;
            }
            if (token != Token::Text) {
                stopped_ = true;
                break;
            }
            KeyValue entry;
            entry.key = std::move(key);
            const Token after = next(entry.value);
            if (after == Token::Open && depth < kMaxKeyValuesDepth) {
                entry.isBlock = true;
                entry.block = readBlock(depth + 1);
            } else if (after != Token::Text) {
                stopped_ = true;
                break;
            }
            keys.push_back(std::move(entry));
        }
        return keys;
    }

private:
    enum class Token { Text, Open, Close, End, Malformed };

    Token next(std::string& text) {
        skipSpaceAndComments();
        if (at_ == text_.size()) return Token::End;
        const char c = text_[at_];
        if (c == '{' || c == '}') {
            ++at_;
            return c == '{' ? Token::Open : Token::Close;
        }
        if (c == '"') return quoted(text);
        while (at_ < text_.size() && !isSpace(text_[at_]) && text_[at_] != '"' && text_[at_] != '{' &&
               text_[at_] != '}')
            text += text_[at_++];
        return Token::Text;
    }

    Token quoted(std::string& text) {
        for (++at_; at_ < text_.size(); ++at_) {
            const char c = text_[at_];
            if (c == '"') {
                ++at_;
                return Token::Text;
            }
            if (c == '\\' && at_ + 1 < text_.size()) {
                const char escaped = text_[at_ + 1];
                if (escaped == '\\' || escaped == '"' || escaped == 'n' || escaped == 't') {
                    text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
                    ++at_;
                    continue;
                }
            }
            text += c;
        }
        return Token::Malformed;
    }

    void skipSpaceAndComments() {
        while (at_ < text_.size()) {
            if (isSpace(text_[at_])) {
                ++at_;
            } else if (text_.substr(at_, 2) == "//") {
                const std::size_t end = text_.find('\n', at_);
                at_ = end == std::string_view::npos ? text_.size() : end;
            } else {
                return;
            }
        }
    }

    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

    std::string_view text_;
    std::size_t at_ = 0;
    bool stopped_ = false;
};

} // namespace

std::vector<KeyValue> readKeyValues(std::string_view text) {
    return KeyValuesReader(text).readBlock(0);
}

} // namespace finder
