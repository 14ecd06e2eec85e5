#include "finder_window_fixture.h"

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
        std::filesystem::create_directories(configHome() + "/kestrel");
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
        form->ListBox2->setCurrentRow(step.row);
        click(form->Button3);
        EXPECT_EQ(items(form->ListBox2), step.left);
        EXPECT_TRUE(form->ListBox2->selectedItems().isEmpty());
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
        form->ListBox2->setCurrentRow(1);
        click(form->Button3);
        click(form->Button2);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(test_support::readFile(registryPath()),
                  "[Paths]\nData1=" + at("d/a") + "\nData2=" + at("d/c") + "\n");
        EXPECT_TRUE(dialogs.errorBoxes.empty());
    }
}

TEST_F(FinderCommandsTest, SaveAndExitWithNothingFoundCreatesNoRegistry) {
    makeTree({"d/"});
    roots = {at("d")};
    createShown();
    scan();
    click(form->Button2);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(std::filesystem::exists(configHome()));
}

TEST_F(FinderCommandsTest, AFailedSaveShowsTheErrorOnceAndKeepsTheWindowAsItWas) {
    const struct {
        const char* name;
        const char* secondInstallation;
        std::function<void()> spoil;
        bool firstKeyWritten;
    } cases[] = {
        // A plain file where a folder should be stops root too, unlike permission bits.
        {"a plain file where the registry's folder should go", "d/b/race.bin",
         [this] { test_support::writeFile(configHome(), ""); }, false},
        // Written, the line break would make a line of its own.
        {"a folder holding a line break", "d/b\nc/race.bin", [] {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        c.spoil();
        makeTree({"d/a/race.bin", c.secondInstallation});
        roots = {at("d")};
        createShown();
        scan();
        const auto hits = items(form->ListBox2);
        ASSERT_EQ(hits.size(), 2u);
        click(form->Button2);
        EXPECT_EQ(dialogs.errorBoxes,
                  std::vector<std::string>{"nach " + registryPath() + " kann nicht geschrieben werden."});
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(items(form->ListBox2), hits);
        EXPECT_EQ(items(form->ListBox1), roots);
        EXPECT_EQ(text(form->Label1), "Select the entries you do not want to appear in the kestrel.ini!");
        EXPECT_EQ(text(form->Label4), "Then click \"Remove from list\"!");
        if (c.firstKeyWritten)
            EXPECT_EQ(test_support::readFile(registryPath()), "[Paths]\nData1=" + at("d/a") + "\n");
        else
            EXPECT_FALSE(std::filesystem::exists(registryPath()));
    }
}

TEST_F(FinderCommandsTest, ExitWithoutSavingWritesNothing) {
    writeRegistry("[Paths]\nData1=x\nData2=y\n");
    scanThree();
    click(form->Button4);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(test_support::readFile(registryPath()), "[Paths]\nData1=x\nData2=y\n");
}

} // namespace
} // namespace finder::testing
