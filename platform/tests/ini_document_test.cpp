#include "platform/ini_document.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(IniDocumentRead, FollowsTheProfileRules) {
    const struct {
        const char* name;
        const char* text;
        const char* section;
        const char* key;
        std::optional<std::string> expected;
    } cases[] = {
        {"plain", "[Paths]\nData1=/games/k\n", "Paths", "Data1", "/games/k"},
        {"names ignore case and blanks", "[ paths ] junk\n  DATA1 = x \n", " Paths", "data1 ", "x"},
        {"CRLF, lone CR and no last line end", "[a]\r\nk=1\rj=2", "a", "j", "2"},
        {"byte-order mark", "\xEF\xBB\xBF[a]\nk=1\n", "a", "k", "1"},
        {"double quotes removed once", "[a]\nk= \"\"x\"\" \n", "a", "k", "\"x\""},
        {"single quotes removed", "[a]\nk='  x '\n", "a", "k", "  x "},
        {"mismatched quotes stay", "[a]\nk=\"x'\n", "a", "k", "\"x'"},
        {"one-sided quote stays", "[a]\nk=\"x\n", "a", "k", "\"x"},
        {"inner text kept", "[a]\nk=x ; not a comment \"y\"\n", "a", "k", "x ; not a comment \"y\""},
        {"split at the first equals sign", "[a]\nk=b=c\n", "a", "k", "b=c"},
        {"empty value is found", "[a]\nk=   \n", "a", "k", ""},
        {"comment line", "[a]\n;k=1\nk=2\n", "a", "k", "2"},
        {"hash starts a key", "[a]\n#k=1\n", "a", "#k", "1"},
        {"first section of a name counts", "[a]\nx=1\n[A]\nk=2\n", "a", "k", std::nullopt},
        {"first key of a name wins", "[a]\nk=1\nK=2\n", "a", "k", "1"},
        {"keys before any header are nameless", "k=1\n[a]\n", "a", "k", std::nullopt},
        {"unclosed header belongs to the section above", "[a]\n[b\nk=1\n", "a", "k", "1"},
        {"unclosed header is no section", "[a]\n[b\nk=1\n", "b", "k", std::nullopt},
        {"line without equals is no key", "[a]\nk\n", "a", "k", std::nullopt},
        {"missing section", "[a]\nk=1\n", "b", "k", std::nullopt},
        {"empty text", "", "a", "k", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IniDocument(c.text).value(c.section, c.key), c.expected);
    }
}

TEST(IniDocumentRead, ListsTheKeysOfTheFirstSectionOfAName) {
    const IniDocument document("[Paths]\nData1=a\n; Data9=x\nDATA2 = b\nnot a key\n[paths]\nData3=c\n");
    EXPECT_EQ(document.keys("PATHS"), (std::vector<std::string>{"Data1", "DATA2"}));
    EXPECT_TRUE(document.keys("Other").empty());
}

TEST(IniDocumentUpdate, ChangesOnlyTheLinesItMust) {
    const struct {
        const char* name;
        const char* before;
        const char* section;
        const char* key;
        const char* value;
        const char* after;
    } cases[] = {
        {"empty file", "", "Paths", "Data1", "/g", "[Paths]\nData1=/g\n"},
        {"section appended", "; top\n[x]\ny=1\n", "Paths", "Data1", "/g", "; top\n[x]\ny=1\n[Paths]\nData1=/g\n"},
        {"last line without its end", "[x]\ny=1", "Paths", "Data1", "/g", "[x]\ny=1\n[Paths]\nData1=/g\n"},
        {"key replaced in place, spelling kept", "[paths]\n  DATA1 = old  \nz=2\n", "Paths", "Data1", "/g",
         "[paths]\nDATA1=/g\nz=2\n"},
        {"missing key after the section's last line", "[Paths]\nData1=a\n\n\n[x]\n", "Paths", "Data2", "b",
         "[Paths]\nData1=a\nData2=b\n\n\n[x]\n"},
        {"missing key in an empty last section", "[Paths]", "Paths", "Data1", "a", "[Paths]\nData1=a\n"},
        {"CRLF file keeps its line ends", "[x]\r\ny=1\r\n", "Paths", "Data1", "a",
         "[x]\r\ny=1\r\n[Paths]\r\nData1=a\r\n"},
        {"byte-order mark kept", "\xEF\xBB\xBF[Paths]\nData1=a\n", "Paths", "Data1", "b",
         "\xEF\xBB\xBF[Paths]\nData1=b\n"},
        {"blank-padded value quoted", "", "a", "k", " x ", "[a]\nk=\" x \"\n"},
        {"value in quotes quoted again", "", "a", "k", "'x'", "[a]\nk=\"'x'\"\n"},
        {"inner quote left alone", "", "a", "k", "a\"b", "[a]\nk=a\"b\n"},
        {"only the first section of a name", "[a]\nk=1\n[a]\nk=2\n", "A", "K", "3", "[a]\nk=3\n[a]\nk=2\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IniDocument document(c.before);
        EXPECT_TRUE(document.setValue(c.section, c.key, c.value));
        EXPECT_EQ(document.text(), c.after);
        EXPECT_EQ(document.value(c.section, c.key), c.value) << "reads back as written";
    }
}

TEST(IniDocumentUpdate, AnEqualValueChangesNothing) {
    IniDocument document("[a]\nk = \"x\" \n");
    EXPECT_FALSE(document.setValue("a", "k", "x"));
    EXPECT_EQ(document.text(), "[a]\nk = \"x\" \n");
}

TEST(IniDocumentUpdate, RemovesAKeyWithItsLineEnd) {
    IniDocument document("[a]\r\nk=1\r\nj=2\r\n");
    EXPECT_TRUE(document.removeKey("A", "K"));
    EXPECT_EQ(document.text(), "[a]\r\nj=2\r\n");
    EXPECT_FALSE(document.removeKey("a", "k"));
    EXPECT_FALSE(document.removeKey("b", "j"));
}

} // namespace
} // namespace platform
