// Our INI reader against the system's own GetPrivateProfileStringA, byte for byte, on the same files.
#include "platform/ini/ini_file.h"
#include "platform/text/wide_text_windows.h"
#include "test_support/temp_dir.h"

#include <gtest/gtest.h>
#include <optional>

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX 1
#include <windows.h>

namespace platform {
namespace {

using namespace std::string_literals;

constexpr std::size_t kBuffer = 1024; // the registry reader's
constexpr const char* kFallback = "(fallback)";

std::string systemValue(const std::string& path, const std::string& section, const std::string& key) {
    char buffer[kBuffer];
    const DWORD length =
        ::GetPrivateProfileStringA(section.c_str(), key.c_str(), kFallback, buffer, kBuffer, path.c_str());
    return std::string(buffer, length);
}

std::string utf16File(std::u16string_view text) {
    std::string bytes = "\xFF\xFE";
    for (const char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

struct Case {
    const char* name;
    std::string text;
    std::string section;
    std::string key;
    // Set only where we differ on purpose: what our reader gives, and why.
    std::optional<std::string> ours = std::nullopt;
    const char* why = nullptr;
};

const std::string kLong1022 = std::string(1022, 'v');
const std::string kLong1023 = std::string(1023, 'v');

const Case kCases[] = {
    // names
    {"plain", "[Paths]\r\nData1=C:\\Games\\Kestrel\r\n", "Paths", "Data1"},
    {"names ignore case", "[PATHS]\ndata1=x\n", "paths", "DATA1"},
    {"blanks around names in the file", "[ Paths ]\n  Data1  = x\n", "Paths", "Data1"},
    {"blanks around names in the request", "[Paths]\nData1=x\n", " Paths ", " Data1 "},
    {"text after the header", "[Paths] junk\nData1=x\n", "Paths", "Data1"},
    {"tabs around names", "[\tPaths\t]\n\tData1\t=x\n", "Paths", "Data1"},
    {"blank inside a key name", "[a]\nmy key = x\n", "a", "my key"},
    // blanks
    {"spaces around the value", "[a]\nk=   x y   \n", "a", "k"},
    {"tabs around the value", "[a]\nk=\tx\t\n", "a", "k"},
    {"vertical tab and form feed", "[a]\nk=\v\fx\f\v\n", "a", "k"},
    {"Ctrl-Z after the value", "[a]\nk=x\x1A\n", "a", "k"},
    {"Ctrl-Z at the end of the file", "[a]\nk=x\n\x1A", "a", "k"},
    // NUL
    {"NUL ends the value", "[a]\nk=ab\0cd\nj=2\n"s, "a", "k"},
    {"the line after a NUL", "[a]\nk=ab\0cd\nj=2\n"s, "a", "j"},
    // lines
    {"LF", "[a]\nk=1\nj=2\n", "a", "j"},
    {"CRLF", "[a]\r\nk=1\r\nj=2\r\n", "a", "j"},
    {"lone CR", "[a]\rk=1\rj=2\r", "a", "j"},
    {"no last line end", "[a]\nk=1\nj=2", "a", "j"},
    {"UTF-8 byte-order mark", "\xEF\xBB\xBF[a]\nk=1\n", "a", "k"},
    {"UTF-16LE", utf16File(u"[a]\r\nk= value \r\n"), "a", "k"},
    {"UTF-16LE, no last line end", utf16File(u"[a]\r\nj=2\r\nk=x"), "a", "k"},
    // key lines
    {"split at the first equals sign", "[a]\nk=b=c\n", "a", "k"},
    {"comment line", "[a]\n;k=1\nk=2\n", "a", "k"},
    {"indented comment line", "[a]\n  ;k=1\nk=2\n", "a", "k"},
    {"hash starts a key", "[a]\n#k=1\n", "a", "#k"},
    {"no comment after a value", "[a]\nk=x ; note\n", "a", "k"},
    // value
    {"double quotes removed once", "[a]\nk= \"\"x\"\" \n", "a", "k"},
    {"single quotes removed", "[a]\nk='  x '\n", "a", "k"},
    {"mismatched quotes stay", "[a]\nk=\"x'\n", "a", "k"},
    {"one-sided quote stays", "[a]\nk=\"x\n", "a", "k"},
    {"inner quotes stay", "[a]\nk=a\"b\"c\n", "a", "k"},
    {"a pair of quotes alone", "[a]\nk=\"\"\n", "a", "k"},
    // empty value
    {"empty value", "[a]\nk=\nj=2\n", "a", "k"},
    {"blank value", "[a]\nk=   \n", "a", "k"},
    // duplicates
    {"only the first section of a name", "[a]\nx=1\n[A]\nk=2\n", "a", "k"},
    {"first key of a name wins", "[a]\nk=1\nK=2\n", "a", "k"},
    // keys before any header
    {"keys before any header are not in a named section", "k=1\n[a]\nj=2\n", "a", "k"},
    {"keys before any header are in the nameless one", "k=1\n[a]\nj=2\n", "", "k"},
    // lines without "=", unclosed headers
    {"line without equals is no key", "[a]\nk\n", "a", "k"},
    {"unclosed header belongs to the section above", "[a]\n[b\nk=1\n", "a", "k"},
    {"unclosed header is no section", "[a]\n[b\nk=1\n", "b", "k"},
    // buffer
    {"1022 characters", "[a]\nk=" + kLong1022 + "\n", "a", "k"},
    {"1023 characters", "[a]\nk=" + kLong1023 + "\n", "a", "k"},
    {"1024 characters arrive as 1023", "[a]\nk=" + kLong1023 + "w\n", "a", "k"},
    {"1500 characters arrive as 1023", "[a]\nk=" + std::string(1500, 'v') + "\n", "a", "k"},
    // missing
    {"missing section", "[a]\nk=1\n", "b", "k"},
    {"missing key", "[a]\nk=1\n", "a", "j"},
    {"empty file", "", "a", "k"},
    // Where we read differently on purpose.
    {"header name ends at its first ]", "[Paths] ; see [docs]\nData1=x\n", "Paths", "Data1", "x",
     "the files people write close the header at the first \"]\"; the system reads to the last one"},
    {"a line without equals hides no later key", "[a]\nk\nk=2\n", "a", "k", "2",
     "a line without \"=\" is never a key, in reading as in updating"},
    {"NUL ends the key name and its line", "[a]\nk\0x=1\n"s, "a", "k", kFallback,
     "a NUL ends the name it stands in and the rest of its line is ignored, so no \"=\" is left; the system reads "
     "the name up to the NUL and the value after the \"=\" beyond it"},
    {"quotes come off before the value is cut", "[a]\nk=\"" + kLong1023 + "\"\n", "a", "k", kLong1023,
     "the value is what is left without its quotes, then cut to the buffer; the system cuts first and so loses the "
     "last \"v\" with the closing quote"},
};

TEST(IniDifferentialTest, OurReaderGivesWhatTheSystemGives) {
    test_support::TempDir dir;
    int number = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A file of its own for every case: the system may keep a file it has read in a cache.
        const std::string path = dir.file("case" + std::to_string(++number) + ".ini");
        test_support::writeFile(path, c.text);
        const std::string system = systemValue(path, c.section, c.key);
        const std::string ours = readProfileString(path, c.section, c.key, kFallback, kBuffer);
        if (c.ours) {
            EXPECT_EQ(ours, *c.ours) << c.why;
            EXPECT_NE(system, *c.ours) << "the system no longer differs: " << c.why;
        } else {
            EXPECT_EQ(ours, system);
        }
    }
}

TEST(IniDifferentialTest, AMissingFileGivesTheFallbackToBoth) {
    test_support::TempDir dir;
    const std::string path = dir.file("missing.ini");
    EXPECT_EQ(readProfileString(path, "a", "k", kFallback, kBuffer), systemValue(path, "a", "k"));
}

} // namespace
} // namespace platform
