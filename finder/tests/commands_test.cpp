#include "finder_window_fixture.h"

#include "platform/files/path_parts.h"
#include "test_support/new_ini_text.h"

#include <functional>
#include <optional>

namespace finder::testing {
namespace {

class FinderCommandsTest : public FinderWindowTest {
protected:
    // Three installations on one drive, found and shown.
    void scanThree() {
        makeTree({"d/a/race.bin", "d/b/race.bin", "d/c/race.bin"});
        roots = {at("d")};
        createShown();
        scan();
        ASSERT_EQ(items(form->ListBox2).size(), 3u);
    }
    void writeRegistry(const std::string& text) const {
        std::filesystem::create_directories(shared::registryFolder(environment()));
        test_support::writeFile(registryPath(), text);
    }
    // Gives every trace of the previous case's window and files a fresh start.
    void startOver() {
        std::filesystem::remove_all(configHome());
        std::filesystem::remove_all(at("d"));
        dialogs.errorBoxes.clear();
    }
};

TEST_F(FinderCommandsTest, RemoveFromListTakesOnlyTheSelectedEntry) {
    scanThree();
    click(form->Button3);
    EXPECT_EQ(items(form->ListBox2).size(), 3u);

    const struct {
        int row;
        std::vector<std::string> left;
    } steps[] = {{1, {at("d/a/race.bin"), at("d/c/race.bin")}}, {1, {at("d/a/race.bin")}}};
    for (const auto& step : steps) {
        pickRow(*form->ListBox2, step.row);
        click(form->Button3);
        EXPECT_EQ(items(form->ListBox2), step.left);
        for (int row = 0; row < form->ListBox2->count(); ++row)
            EXPECT_FALSE(form->ListBox2->selected(row)) << row;
    }
    EXPECT_EQ(items(form->ListBox1), roots);
    EXPECT_EQ(text(form->Label1), "Select the entries you do not want to appear in the kestrel.ini!");
}

TEST_F(FinderCommandsTest, SaveAndExitLeavesTheRegistryListingTheFoldersOfTheHits) {
    const struct {
        const char* name;
        std::optional<std::string> before; // nothing: no registry, nor its folder
    } cases[] = {
        {"fresh registry", std::nullopt},
        {"longer earlier save", "[Paths]\nData1=x\nData2=y\nData3=z\nData4=w\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        if (c.before) writeRegistry(*c.before);
        scanThree();
        pickRow(*form->ListBox2, 1);
        click(form->Button3);
        click(form->Button2);
        EXPECT_FALSE(shown());
        const std::string saved = "[Paths]\nData1=" + at("d/a") + "\nData2=" + at("d/c") + "\n";
        EXPECT_EQ(test_support::readFile(registryPath()), c.before ? saved : test_support::newIniText(saved));
        EXPECT_TRUE(dialogs.errorBoxes.empty());
    }
}

TEST_F(FinderCommandsTest, SaveAndExitWithNothingFoundCreatesNoRegistry) {
    makeTree({"d/"});
    roots = {at("d")};
    createShown();
    scan();
    click(form->Button2);
    EXPECT_FALSE(shown());
    EXPECT_FALSE(std::filesystem::exists(configHome()));
}

TEST_F(FinderCommandsTest, AFailedSaveShowsTheErrorOnceAndKeepsTheWindowAsItWas) {
    const struct {
        const char* name;
        const char* secondInstallation;
        std::function<void()> spoil;
        std::string error;
    } cases[] = {
        // A plain file where a folder should be stops root too, unlike permission bits.
        {"a plain file where the registry's folder should go", "d/b/race.bin",
         [this] { test_support::writeFile(configHome(), ""); },
         "nach " + registryPath() + " kann nicht geschrieben werden."},
        // Written, the line break would make a line of its own; the user is told which folder it is.
        {"a folder holding a line break", "d/b\nc/race.bin", [] {},
         "\"" + at("d/b\nc") + "\" cannot be stored in " + registryPath() +
             ". Remove it from the list and save again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Windows file names hold no line break.
        if (std::string(c.secondInstallation).find('\n') != std::string::npos && platform::kSeparator != '/') continue;
        startOver();
        c.spoil();
        makeTree({"d/a/race.bin", c.secondInstallation});
        roots = {at("d")};
        createShown();
        scan();
        const auto hits = items(form->ListBox2);
        ASSERT_EQ(hits.size(), 2u);
        click(form->Button2);
        EXPECT_EQ(dialogs.errorBoxes, std::vector<std::string>{c.error});
        EXPECT_TRUE(shown());
        EXPECT_EQ(items(form->ListBox2), hits);
        EXPECT_EQ(items(form->ListBox1), roots);
        EXPECT_EQ(text(form->Label1), "Select the entries you do not want to appear in the kestrel.ini!");
        EXPECT_EQ(text(form->Label4), "Then click \"Remove from list\"!");
        EXPECT_FALSE(std::filesystem::exists(registryPath())) << "nothing written";
    }
}

TEST_F(FinderCommandsTest, ExitWithoutSavingWritesNothing) {
    writeRegistry("[Paths]\nData1=x\nData2=y\n");
    scanThree();
    click(form->Button4);
    EXPECT_FALSE(shown());
    EXPECT_EQ(test_support::readFile(registryPath()), "[Paths]\nData1=x\nData2=y\n");
}

} // namespace
} // namespace finder::testing
