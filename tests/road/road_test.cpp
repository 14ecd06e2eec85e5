#include "editor/Unit1.h"
#include "editor/tests/race_file_fixture.h"
#include "finder/Unit1.h"
#include "finder/system_folders.h"
#include "platform/files/folder_tree.h"
#include "platform/files/path_parts.h"
#include "platform/gui/form.h"
#include "shared/registry_location.h"
#include "test_support/gui/driver.h"
#include "test_support/recording_dialogs.h"
#include "test_support/temp_dir.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace {

using editor::testing::RaceBytes;

// A machine without a registry: a temporary config folder, and one drive holding the game wherever a test puts it.
class Road : public ::testing::Test {
protected:
    test_support::TempDir dir;
    test_support::RecordingDialogs dialogs;
    const std::unique_ptr<platform::FolderTree> folders = finder::systemFolders();
    const shared::Environment environment = [this](const std::string& name) -> std::optional<std::string> {
        if (name == "XDG_CONFIG_HOME" || name == shared::kRoamingAppData) return dir.file("config");
        return std::nullopt;
    };

    // A folder on the drive, given with "/" and made with the system's separator.
    std::string drive(std::string relative = "") const {
        std::replace(relative.begin(), relative.end(), '/', platform::kSeparator);
        return dir.file("drive") + relative;
    }
    std::string installGame(const std::string& folder) const {
        const std::string path = drive(folder);
        std::filesystem::create_directories(std::u8string(path.begin(), path.end()));
        RaceBytes().distinctCounts().writeTo(path);
        return path;
    }

    // The finder's whole run: Go!, then Save and Exit.
    void findAndSave() {
        finder::TForm1 finder(dialogs, *folders,
                              {environment, [this] { return std::vector<std::string>{drive()}; }, {}});
        finder.window().show();
        test_support::gui::click(*finder.Button1);
        ASSERT_TRUE(test_support::gui::waitFor([&] { return !finder.scanning(); }));
        test_support::gui::click(*finder.Button2);
        ASSERT_FALSE(finder.window().visible());
    }
    std::unique_ptr<editor::TForm1> startEditor() {
        auto form = std::make_unique<editor::TForm1>(
            dialogs, editor::EditorEnvironment{shared::registryPath(environment), dir.file("scoutkestrel")});
        EXPECT_FALSE(form->terminated());
        form->window().show();
        return form;
    }
};

TEST_F(Road, OneInstallationFoundAndSavedOpensInTheEditorWithItsCounts) {
    const std::string game = installGame("/Games/Kestrel");
    test_support::writeFile(drive("/Games/readme.txt"), "");
    findAndSave();

    const auto editorWindow = startEditor();
    EXPECT_EQ(editorWindow->raceFilePath(), editor::race_data_file::pathIn(game));
    for (int n = 1; n <= editor::kCellCount; ++n)
        EXPECT_EQ(editorWindow->cell(n).box.text(), std::to_string(RaceBytes::distinctLaps(n))) << n;
    EXPECT_TRUE(dialogs.errorBoxes.empty());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Road, SeveralInstallationsOpenTheEditorsChooser) {
    const std::string first = installGame("/a");
    const std::string second = installGame("/b/Kestrel");
    findAndSave();

    const auto editorWindow = startEditor();
    const platform::gui::ListBox& chooser = editorWindow->listBox2();
    EXPECT_TRUE(chooser.visible());
    ASSERT_EQ(chooser.count(), 2);
    EXPECT_EQ(chooser.item(0), first);
    EXPECT_EQ(chooser.item(1), second);
}

} // namespace
