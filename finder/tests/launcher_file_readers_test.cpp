#include "finder/json_strings.h"
#include "finder/keyvalues_text.h"
#include "finder/steam_libraries.h"
#include "finder/yaml_entries.h"

#include <gtest/gtest.h>

namespace finder {
namespace {

// A tree as one line: `key=value` and `key{...}`, separated by spaces.
std::string shape(const std::vector<KeyValue>& keys) {
    std::string text;
    for (const auto& entry : keys) {
        if (!text.empty()) text += ' ';
        text += entry.key + (entry.isBlock ? "{" + shape(entry.block) + "}" : "=" + entry.value);
    }
    return text;
}

std::string nested(const char* open, int depth, const char* close) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

TEST(LauncherFileReadersTest, KeyValuesKeepWhatComesBeforeAFault) {
    const std::string sixteen = nested("k{", kMaxKeyValuesDepth, "}");
    struct Case {
        const char* name;
        std::string text;
        std::string shape;
    } cases[] = {
        {"libraryfolders.vdf as Steam writes it",
         "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"C:\\\\Program Files "
         "(x86)\\\\Steam\"\n\t\t\"label\"\t\t\"\"\n"
         "\t\t\"apps\"\n\t\t{\n\t\t\t\"228980\"\t\t\"404262992\"\n\t\t}\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"/mnt/b/"
         "Steam\"\n"
         "\t}\n}\n",
         "libraryfolders{0{path=C:\\Program Files (x86)\\Steam label= apps{228980=404262992}} 1{path=/mnt/b/Steam}}"},
        {"escapes, and backslashes that escape nothing", R"("k" "a\\b\"c\nd\te\Games\\")", "k=a\\b\"c\nd\te\\Games\\"},
        {"bare tokens, comments, CRLF, tokens without space between",
         "// head\r\nroot { key value // tail\r\n \"q\"\"x\" \"b\"{\"d\"\"e\"} }", "root{key=value q=x b{d=e}}"},
        {"an unclosed quote", R"("a" "1" "b" "2)", "a=1"},
        {"a key without its value", R"("a" "1" "b")", "a=1"},
        {"a block cut short", R"("lf" { "0" { "path" "/a" } "1" { "path")", "lf{0{path=/a} 1{}}"},
        {"a brace too many", R"("a" "1" } "b" "2")", "a=1"},
        {"a block without a key", R"({ "a" "1" })", ""},
        {"nesting at the limit", sixteen, sixteen},
        {"nesting beyond the limit", nested("k{", kMaxKeyValuesDepth + 1, "}"), sixteen},
        {"nothing", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shape(readKeyValues(c.text)), c.shape);
    }
}

TEST(LauncherFileReadersTest, LibraryFoldersInBothFormsOfTheFile) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> folders;
    } cases[] = {
        {"today's form",
         R"("libraryfolders" { "0" { "path" "/home/u/.local/share/Steam" "label" "" }
                            "1" { "PATH" "/mnt/games/SteamLibrary" } })",
         {"/home/u/.local/share/Steam", "/mnt/games/SteamLibrary"}},
        {"the older form",
         R"("LibraryFolders" { "TimeNextStatsReport" "1700000000" "ContentStatsID" "-42"
                              "1" "D:\\SteamLibrary" "2" "E:\\Games" })",
         {"D:\\SteamLibrary", "E:\\Games"}},
        {"another file", R"("AppState" { "1" "/not/a/library" })", {}},
        {"cut short after the first library", R"("libraryfolders" { "0" { "path" "/a" } "1" { "path" "/b)", {"/a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(libraryFoldersIn(c.text), c.folders);
    }
}

// Entries as `key.key=value`, separated by `|`.
std::string shape(const std::vector<YamlEntry>& entries) {
    std::string text;
    for (const auto& entry : entries) {
        if (!text.empty()) text += '|';
        for (std::size_t i = 0; i < entry.keys.size(); ++i)
            text += (i ? "." : "") + entry.keys[i];
        text += "=" + entry.value;
    }
    return text;
}

TEST(LauncherFileReadersTest, YamlAsLutrisWritesItAndOtherwise) {
    std::string deep;
    for (std::size_t i = 0; i <= kMaxYamlDepth; ++i)
        deep += std::string(2 * i, ' ') + "k:" + (i == kMaxYamlDepth ? " too deep\n" : "\n");
    deep += "after: 1\n";
    struct Case {
        const char* name;
        std::string text;
        std::string shape;
    } cases[] = {
        {"a game's file",
         "game:\n  exe: /home/u/Games/x/drive_c/x.exe\n  prefix: /home/u/Games/x\ngame_slug: x\nname: X\n"
         "system: {}\nwine:\n  version: lutris-7.2\n",
         "game.exe=/home/u/Games/x/drive_c/x.exe|game.prefix=/home/u/Games/"
         "x|game_slug=x|name=X|wine.version=lutris-7.2"},
        {"quoted scalars and keys",
         "game:\n  prefix: '/home/u/It''s # here'\n  \"exe\": \"/home/u/caf\\xE9 \\u00e9\\t\\\"x\\\"\" # note\n",
         "game.prefix=/home/u/It's # here|game.exe=/home/u/caf\u00e9 \u00e9\t\"x\""},
        {"plain and quoted scalars folded over lines",
         "game:\n  prefix: /home/u/a very long\n    name that goes on\n\n    and on # end\n  exe: \"/x/a\\\n    b  \n  "
         "   c\"\n",
         "game.prefix=/home/u/a very long name that goes on\nand on|game.exe=/x/ab c"},
        {"comments, document markers, CRLF", "---\r\n# c\r\nsystem:\r\n  game_path: /g # where\r\n...\r\n",
         "system.game_path=/g"},
        {"sequences and block scalars with what belongs to them",
         "game:\n  args:\n  - -a\n  - prefix: /not/this\n  notes: |\n    prefix: /nor/this\n  prefix: /this\n",
         "game.prefix=/this"},
        {"a colon inside a plain scalar", "game:\n  exe: C:/x:y\n  url: http://a\n",
         "game.exe=C:/x:y|game.url=http://a"},
        {"lines that make no sense", "game\n  : \n\tprefix: /tab\ngame:\n  prefix: \"/open\n", ""},
        {"nesting beyond the limit", deep, "after=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shape(readYamlEntries(c.text)), c.shape);
    }
    EXPECT_EQ(yamlValue(readYamlEntries("game:\n  prefix: /a\n"), {"game", "prefix"}), "/a");
    EXPECT_EQ(yamlValue(readYamlEntries("prefix: /a\n"), {"game", "prefix"}), std::nullopt);
}

// Members as `key=value`, separated by `|`.
std::string shape(const std::vector<JsonString>& members) {
    std::string text;
    for (const auto& member : members)
        text += (text.empty() ? "" : "|") + member.key + "=" + member.value;
    return text;
}

TEST(LauncherFileReadersTest, JsonStringsAtAnyDepth) {
    struct Case {
        const char* name;
        std::string text;
        std::string shape;
    } cases[] = {
        {"a game's settings as Heroic writes them",
         R"({"Sugar": {"winePrefix": "/home/u/Games/Heroic/Prefixes/default/Sugar", "wineVersion": {"bin": "/usr/bin/wine"},
             "enableEsync": true, "launcherArgs": ""}, "version": "v0", "explicit": true})",
         "winePrefix=/home/u/Games/Heroic/Prefixes/default/Sugar|bin=/usr/bin/wine|launcherArgs=|version=v0"},
        {"objects in arrays, numbers and literals",
         R"({"installed": [{"install_path": "/g/a", "n": -1.5e3}, 1, "x", null, {"install_path": "/g/b"}]})",
         "install_path=/g/a|install_path=/g/b"},
        {"escapes", R"({"a": "C:\\Games\/x \u00e9 \ud83d\ude00 \ud800 \udc00x"})",
         "a=C:\\Games/x \u00e9 \U0001F600 \uFFFD \uFFFDx"},
        {"cut short", R"({"a": "1", "b": "2)", "a=1"},
        {"an unknown escape", R"({"a": "1", "b": "\q", "c": "3"})", "a=1"},
        {"a key without its colon", R"({"a": "1", "b" "2"})", "a=1"},
        {"nesting beyond the limit", nested("[", kMaxJsonDepth, "") + R"({"a": "1"})" + nested("", kMaxJsonDepth, "]"),
         ""},
        {"nesting at the limit",
         nested("[", kMaxJsonDepth - 1, "") + R"({"a": "1"})" + nested("", kMaxJsonDepth - 1, "]"), "a=1"},
        {"no JSON at all",
         "\x7f"
         "ELF\x02\x01",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shape(readJsonStrings(c.text)), c.shape);
    }
}

} // namespace
} // namespace finder
