#pragma once

#include "finder/Unit1.h"
#include "finder/system_folders.h"
#include "gated_folder_tree.h"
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
#include <initializer_list>
#include <memory>

namespace finder::testing {

using namespace test_support::gui;

// A temporary config folder and drive roots of the test's choosing, and the finder window created over them.
class FinderWindowTest : public ::testing::Test {
protected:
    test_support::TempDir dir;
    test_support::RecordingDialogs dialogs;
    const std::unique_ptr<platform::FolderTree> realFolders = systemFolders();
    std::unique_ptr<GatedFolderTree> gate;
    const platform::FolderTree* folders = realFolders.get();
    std::vector<std::string> roots;
    std::vector<std::string> places; // where launchers keep games: none unless a test says
    int driveListings = 0;
    std::unique_ptr<TForm1> form;

    // A walk held at a gate must be let go before the window, which waits for it, can go.
    ~FinderWindowTest() override {
        if (gate) gate->release();
        form.reset();
    }

    std::string configHome() const { return dir.file("config"); }
    // The registry's place depends on the configuration folder on Linux and the application-data folder on
    // Windows; both are configHome() here.
    shared::Environment environment() const {
        return [this](const std::string& name) -> std::optional<std::string> {
            if (name == "XDG_CONFIG_HOME" || name == shared::kRoamingAppData) return configHome();
            return std::nullopt;
        };
    }
    std::string registryPath() const { return shared::registryPath(environment()); }
    // A path under the temporary folder, given with "/" and made with the system's separator.
    std::string at(std::string relative) const {
        std::replace(relative.begin(), relative.end(), '/', platform::kSeparator);
        return dir.file(relative);
    }

    // Makes the files of relative paths under the temporary folder, and their folders ("a/b/" is a folder).
    void makeTree(std::initializer_list<std::string> paths) const {
        for (const std::string& p : paths) {
            const std::filesystem::path path = at(p);
            std::filesystem::create_directories(path.parent_path());
            if (!path.filename().empty()) test_support::writeFile(at(p), "");
        }
    }
    // The next window's scans wait when they come to list this folder, until the gate is released.
    GatedFolderTree& gateAt(const std::string& relative, std::chrono::microseconds eachListing = {}) {
        gate = std::make_unique<GatedFolderTree>(at(relative), eachListing);
        folders = gate.get();
        return *gate;
    }

    void create() {
        FinderEnvironment finderEnvironment{environment(),
                                            [this] {
                                                ++driveListings;
                                                return roots;
                                            },
                                            [this] { return places; }};
        form = std::make_unique<TForm1>(dialogs, *folders, std::move(finderEnvironment));
    }
    void createShown() {
        create();
        form->window().show();
        ASSERT_TRUE(waitUntilActive(form->window()));
    }

    void click(platform::gui::Button* button) { test_support::gui::click(*button); }
    bool shown() const { return form->window().visible(); }
    // Runs Go! and waits for the scan to end.
    void scan() {
        click(form->Button1);
        ASSERT_TRUE(waitFor([this] { return !form->scanning(); }));
    }

    static std::vector<std::string> items(const platform::gui::ListBox* list) {
        std::vector<std::string> texts;
        for (int row = 0; row < list->count(); ++row)
            texts.push_back(list->item(row));
        return texts;
    }
    static std::string text(const platform::gui::Label* label) { return label->text(); }
};

} // namespace finder::testing
