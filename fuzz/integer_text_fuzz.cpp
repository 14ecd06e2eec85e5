// Accepted text is a 32-bit integer that its own decimal text gives back; the text follows the rules: leading
// spaces, an optional sign, then decimal digits or "$" and hexadecimal digits.
#include "fuzz_check.h"
#include "platform/errors/errors.h"
#include "platform/text/integer_text.h"

#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool hasIntegerShape(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const bool hex = i < text.size() && text[i] == '$';
    if (hex) ++i;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!(hex ? std::isxdigit(c) : std::isdigit(c))) return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    bool accepted = true;
    std::int32_t value = 0;
    try {
        value = platform::strToInt(text);
    } catch (const platform::EConvertError& e) {
        accepted = false;
        // what() ends at a NUL of the text, as any C string would.
        FUZZ_CHECK(std::string(e.what()) == ("'" + text + "' ist kein gültiger Integerwert").c_str());
    }
    FUZZ_CHECK(platform::strToIntDef(text, 7) == (accepted ? value : 7));
    if (accepted) {
        FUZZ_CHECK(hasIntegerShape(text));
        FUZZ_CHECK(platform::strToInt(std::to_string(value)) == value);
    }
    return 0;
}
