#pragma once

#include "editor/Unit1.h"
#include "platform/gui/form.h"
#include "race_file_fixture.h"
#include "test_support/gui/driver.h"
#include "test_support/recording_dialogs.h"
#include "test_support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace editor::testing {

using namespace test_support::gui;

// A temporary registry folder and game folders, and the editor window created over them.
class EditorWindowTest : public ::testing::Test {
protected:
    test_support::TempDir dir;
    test_support::RecordingDialogs dialogs;
    std::unique_ptr<TForm1> form;

    std::string registryPath() const { return dir.file("kestrel.ini"); }

    std::string gameFolder(const std::string& name) const {
        const std::string folder = dir.file(name);
        // Our paths are UTF-8 (or, on Linux, bytes), which a plain narrow path is not on Windows.
        std::filesystem::create_directory(std::u8string(folder.begin(), folder.end()));
        return folder;
    }

    void writeRegistry(const std::vector<std::string>& folders) const {
        std::string text = "[Paths]\n";
        for (std::size_t i = 0; i < folders.size(); ++i)
            text += "Data" + std::to_string(i + 1) + "=" + folders[i] + "\n";
        test_support::writeFile(registryPath(), text);
    }

    // One registered installation whose race.bin holds distinct counts; gives its race.bin path.
    std::string oneInstallation(const RaceBytes& bytes = RaceBytes().distinctCounts()) {
        const std::string folder = gameFolder("game");
        writeRegistry({folder});
        return bytes.writeTo(folder);
    }

    void create() {
        form = std::make_unique<TForm1>(dialogs, EditorEnvironment{registryPath(), dir.file("scoutkestrel")});
        if (!form->terminated()) form->window().show();
    }

    platform::gui::EditBox& edit(int n) const { return form->cell(n).box; }
    platform::gui::TrackBar& bar(int n) const { return form->cell(n).slider; }
    platform::gui::CheckBox& lock(int c) const { return form->checkBox(c); }
    platform::gui::Button& button(int n) const { return form->button(n); }
    platform::gui::Label& label(int n) const { return form->label(n); }
    platform::gui::ListBox& list() const { return form->listBox2(); }
    bool shown() const { return form->window().visible(); }

    // Replaces the box's whole text by typing, as a user selecting it all would.
    void retype(int n, const char* keys) {
        selectAll(edit(n));
        if (*keys)
            type(edit(n), keys);
        else
            press(edit(n), Key::Delete);
    }
    void click(int buttonNumber) { test_support::gui::click(button(buttonNumber)); }
    void click(platform::gui::CheckBox& box) { test_support::gui::click(box); }
    std::int32_t count(int n) const { return form->lapTable().cell(n); }

    // Every box, slider and count of column c (1 to 3).
    void expectColumn(int c, const std::string& text, int position, std::int32_t laps) const {
        for (int row = 1; row <= kTrackCount; ++row) {
            const int n = 8 * (c - 1) + row;
            SCOPED_TRACE("cell " + std::to_string(n));
            EXPECT_EQ(edit(n).text(), text);
            EXPECT_EQ(bar(n).position(), position);
            EXPECT_EQ(count(n), laps);
        }
    }
};

} // namespace editor::testing
