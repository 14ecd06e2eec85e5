#include "platform/ini/ini_document.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(IniDocumentRead, FollowsTheProfileRules) {
    const struct {
        const char* name;
        std::string_view text;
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
        {"keys before any header read through section \"\"", "k=1\n[a]\nj=2\n", " ", "k", "1"},
        {"a later [] header is a duplicate of the nameless section", "[a]\n[]\nk=1\n", "", "k", std::nullopt},
        {"Ctrl-Z is a blank", "[a]\nk=x\x1A\x1A\n\x1A", "a", "k", "x"},
        {"NUL ends a value", std::string_view("[a]\nk=ab\0cd\n", 12), "a", "k", "ab"},
        {"NUL ends a name, and the line is no key", std::string_view("[a]\nk\0=1\nk=2\n", 13), "a", "k", "2"},
        {"unclosed header belongs to the section above", "[a]\n[b\nk=1\n", "a", "k", "1"},
        {"unclosed header is no section", "[a]\n[b\nk=1\n", "b", "k", std::nullopt},
        {"line without equals is no key", "[a]\nk\n", "a", "k", std::nullopt},
        {"missing section", "[a]\nk=1\n", "b", "k", std::nullopt},
        {"empty text", "", "a", "k", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IniDocument(std::string(c.text)).value(c.section, c.key), c.expected);
    }
}

TEST(IniDocumentRead, ReadsSeveralKeysInOnePassAsOneByOne) {
    const IniDocument document("n=0\n[a]\nk=1\n[b]\nk=2\n[A]\nj=3\n[b]\nj=4\n");
    const IniKey keys[] = {{"a", "k"}, {"B", "K"}, {"a", "j"}, {"b", "j"}, {"", "n"}, {"c", "k"}, {"a", ""}};
    const auto found = document.values(keys);
    ASSERT_EQ(found.size(), std::size(keys));
    for (std::size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(found[i], document.value(keys[i].section, keys[i].key));
    }
    EXPECT_EQ(found[0], "1");
    EXPECT_EQ(found[1], "2");
    EXPECT_EQ(found[4], "0");
}

TEST(IniDocumentRead, AnswersEveryRequestForAKey) {
    const IniDocument document("[a]\nk=1\n");
    const IniKey keys[] = {{"a", "k"}, {"A", " K"}, {"a", "k"}};
    EXPECT_EQ(document.values(keys), (std::vector<std::optional<std::string_view>>{"1", "1", "1"}));
}

// A file with the UTF-16LE mark is read as UTF-16 and stays UTF-16 when updated.
TEST(IniDocumentUtf16, ReadsAndUpdatesInUtf16) {
    auto utf16 = [](std::string_view ascii) {
        std::string bytes = "\xFF\xFE";
        for (char c : ascii) {
            bytes += c;
            bytes += '\0';
        }
        return bytes;
    };
    // "é" is U+00E9: one unit, two bytes in UTF-8.
    std::string file = utf16("[Paths]\r\nData1=") + std::string("\xE9\0", 2) + utf16("x\r\n").substr(2);
    IniDocument document(file);
    EXPECT_EQ(document.value("paths", "data1"), "\xC3\xA9x");
    EXPECT_EQ(document.fileBytes(), file) << "untouched, it gives back its own bytes";
    EXPECT_TRUE(document.setValue("Paths", "Data2", "y"));
    EXPECT_EQ(document.fileBytes(), file + utf16("Data2=y\r\n").substr(2));
    EXPECT_FALSE(document.canStore("\xFF")) << "text that is not UTF-8 cannot be written as UTF-16";
    EXPECT_THROW(document.setValue("Paths", "Data3", "\xC3"), UnstorableValue);
}

TEST(IniDocumentRead, ListsTheKeysOfTheFirstSectionOfAName) {
    const IniDocument document("[Paths]\nData1=a\n; Data9=x\nDATA2 = b\nnot a key\n[paths]\nData3=c\n");
    EXPECT_EQ(document.keys("PATHS"), (std::vector<std::string>{"Data1", "DATA2"}));
    EXPECT_TRUE(document.keys("Other").empty());
}

TEST(IniDocumentUpdate, ChangesOnlyTheLinesItMust) {
    const struct {
        const char* name;
        std::string_view before;
        const char* section;
        const char* key;
        const char* value;
        const char* after;
        std::string_view newFileLineEnd = "\n";
    } cases[] = {
        {"empty file", "", "Paths", "Data1", "/g", "[Paths]\nData1=/g\n"},
        {"empty file where new files end lines in CRLF", "", "Paths", "Data1", "/g", "[Paths]\r\nData1=/g\r\n", "\r\n"},
        {"LF file where new files end lines in CRLF", "[x]\ny=1\n", "Paths", "Data1", "a",
         "[x]\ny=1\n[Paths]\nData1=a\n", "\r\n"},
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
        {"nameless section, before the first header", "x=1\n\n[a]\n", "", "k", "2", "x=1\nk=2\n\n[a]\n"},
        {"nameless section of a file that starts with a header", "[a]\n", "", "k", "2", "k=2\n[a]\n"},
        {"Ctrl-Z padding is quoted", "", "a", "k", "x\x1A", "[a]\nk=\"x\x1A\"\n"},
        {"key line cut by a NUL is replaced whole", std::string_view("[a]\nk=1\0z\n", 10), "a", "k", "2", "[a]\nk=2\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IniDocument document{std::string(c.before), c.newFileLineEnd};
        EXPECT_TRUE(document.setValue(c.section, c.key, c.value));
        EXPECT_EQ(document.fileBytes(), c.after);
        EXPECT_EQ(document.value(c.section, c.key), c.value) << "reads back as written";
    }
}

TEST(IniDocumentUpdate, AnEqualValueChangesNothing) {
    IniDocument document("[a]\nk = \"x\" \n");
    EXPECT_FALSE(document.setValue("a", "k", "x"));
    EXPECT_EQ(document.fileBytes(), "[a]\nk = \"x\" \n");
}

TEST(IniDocumentUpdate, SettingSeveralKeysAtOnceEqualsSettingThemInTurn) {
    const std::string before = "[a]\nk1=x\n\n[b]\nk3=z\n";
    const std::vector<std::pair<std::string, std::string>> keys = {{"k3", "3"}, {"K1", "1"},   {"k2", "2"}, {"k4", "4"},
                                                                   {"k2", "5"}, {" k5 ", "6"}, {"k5", "7"}};
    for (const char* section : {"a", "b", "c"}) {
        SCOPED_TRACE(section);
        IniDocument together(before);
        IniDocument inTurn(before);
        EXPECT_TRUE(together.setValues(section, keys));
        for (const auto& [key, value] : keys)
            inTurn.setValue(section, key, value);
        EXPECT_EQ(together.fileBytes(), inTurn.fileBytes());
    }
    IniDocument document(before);
    EXPECT_THROW(
        document.setValues("a", std::vector<std::pair<std::string, std::string>>{{"k1", "ok"}, {"k2", "a\nb"}}),
        UnstorableValue);
    EXPECT_EQ(document.fileBytes(), before) << "refused before anything changed";
    EXPECT_FALSE(document.modified());
}

TEST(IniDocumentUpdate, RemovesAKeyWithItsLineEnd) {
    IniDocument document("[a]\r\nk=1\r\nj=2\r\n");
    EXPECT_TRUE(document.removeKey("A", "K"));
    EXPECT_EQ(document.fileBytes(), "[a]\r\nj=2\r\n");
    EXPECT_FALSE(document.removeKey("a", "k"));
    EXPECT_FALSE(document.removeKey("b", "j"));
}

TEST(IniDocumentUpdate, RemovingKeysKeepsEveryOtherLine) {
    const struct {
        const char* name;
        const char* before;
        const char* after;
    } cases[] = {
        {"all that match, blank lines kept", "[p]\nd1=a\n\nd2=b\nx=c\nd3=d\n\n[q]\nd4=e\n",
         "[p]\n\nx=c\n\n[q]\nd4=e\n"},
        // After a line ending in a lone CR, the LF of the blank line below must not join that CR.
        {"after a lone CR, a blank line stays", "[p]\rx=1\rd1=a\n\nx=2\n", "[p]\rx=1\r\r\nx=2\n"},
        {"after two lone CRs, both blank lines stay", "[p]\r\rd1=a\n\nx=2\n", "[p]\r\r\r\nx=2\n"},
        {"two in a row after a lone CR", "[p]\rd1=a\nd2=b\n\n", "[p]\r\r\n"},
        {"a line without equals is never a key", "[p]\nd1\nd2=b\n", "[p]\nd1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IniDocument document(c.before);
        EXPECT_TRUE(document.removeKeys("P", [](std::string_view key) { return key.starts_with("d"); }));
        EXPECT_EQ(document.fileBytes(), c.after);
        EXPECT_EQ(document.value("p", "x"), IniDocument(c.before).value("p", "x"));
    }
}

// A mark further down must not become the file's own when the line before it goes.
TEST(IniDocumentUpdate, RemovingTheFirstLineChangesHowNothingElseReads) {
    const struct {
        const char* name;
        const char* before;
        const char* after;
    } cases[] = {
        {"UTF-16 mark on the second line", "k=1\n\xFF\xFE\nj=2\n", "\n\xFF\xFE\nj=2\n"},
        {"UTF-8 mark before a header", "k=1\n\xEF\xBB\xBF[t]\nj=2\n", "\n\xEF\xBB\xBF[t]\nj=2\n"},
        {"no mark: the line goes whole", "k=1\nj=2\n", "j=2\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IniDocument document(c.before);
        EXPECT_TRUE(document.removeKey("", "k"));
        EXPECT_EQ(document.fileBytes(), c.after);
        const IniDocument reread(document.fileBytes());
        EXPECT_EQ(reread.value("", "j"), "2");
        EXPECT_EQ(reread.value("t", "j"), std::nullopt);
    }
}

} // namespace
} // namespace platform
