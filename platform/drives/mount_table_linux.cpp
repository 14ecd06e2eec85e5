/*
 * Parses the text of a mountinfo table into entries, line by line. Each line is split at its
 * spaces first and unescaped afterwards, because a space inside a path is written as \040 and
 * would otherwise break the field apart. A line with missing fields or malformed numbers yields no
 * entry and does not stop the rest. The order of the lines is kept, which callers need to tell
 * which mount covers another.
 */
#include "platform/drives/mount_table_linux.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace platform {
namespace {

bool isOctal(char c) {
    return c >= '0' && c <= '7';
}

// A backslash and three octal digits that stand for one byte.
bool isEscape(std::string_view s, std::size_t i) {
    // The first digit ends at 3 because \377 is 255, the largest byte. A backslash too near the
    // end of the text is no escape.
    return s[i] == '\\' && i + 3 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '3' && isOctal(s[i + 2]) &&
           isOctal(s[i + 3]);
}

// Fields are separated by one space each; an empty field (the source of some mounts) is a field all the same.
std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(' ', start);
        // Two spaces in a row give an empty field here, so the positions of the later fields stay
        // right.
        fields.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return fields;
        start = end + 1;
    }
}

// Accepts the text only when the number fills all of it: "8" passes, while "8x", an empty text and
// a value out of range give nothing.
template <typename Number> std::optional<Number> number(std::string_view text) {
    Number value{};
    const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (err != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<MountEntry> parseLine(std::string_view line) {
    const std::vector<std::string_view> fields = splitFields(line);
    // ID PARENT MAJ:MIN ROOT MOUNTPOINT OPTS [optional fields...] - FSTYPE SOURCE SUPEROPTS
    std::size_t separator = 6;
    // The optional fields vary in number, so the type and source can only be found from the lone
    // "-" that ends them. The search starts after the six fixed fields, where a "-" could be
    // ordinary text.
    while (separator < fields.size() && fields[separator] != "-")
        ++separator;
    // The type and the source must follow the separator. Passing this check also means that the
    // fixed fields read below exist.
    if (separator + 2 >= fields.size()) return std::nullopt;

    const std::string_view device = fields[2];
    const std::size_t colon = device.find(':');
    const auto id = number<int>(fields[0]);
    const auto parentId = number<int>(fields[1]);
    // Without a colon the whole field is read as the major number, and the missing minor number
    // then rejects the line.
    const auto major = number<unsigned>(device.substr(0, colon));
    const auto minor = colon == std::string_view::npos ? std::nullopt : number<unsigned>(device.substr(colon + 1));
    if (!id || !parentId || !major || !minor) return std::nullopt;

    return MountEntry{*id,
                      *parentId,
                      *major,
                      *minor,
                      unescapeMountField(fields[3]),
                      unescapeMountField(fields[4]),
                      unescapeMountField(fields[separator + 1]),
                      unescapeMountField(fields[separator + 2])};
}

} // namespace

std::string unescapeMountField(std::string_view field) {
    std::string text;
    text.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (isEscape(field, i)) {
            // For \040 this is 0 * 64 + 4 * 8 + 0 = 32, a space.
            text += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            // The loop adds the fourth step. The decoded byte is not looked at again, so \134040
            // becomes a backslash and the plain text 040.
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

std::vector<MountEntry> parseMountInfo(std::string_view text) {
    std::vector<MountEntry> mounts;
    std::size_t start = 0;
    while (start < text.size()) {
        // A last line without a newline runs to the end of the text.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (auto entry = parseLine(text.substr(start, end - start))) mounts.push_back(std::move(*entry));
        start = end + 1;
    }
    return mounts;
}

} // namespace platform
