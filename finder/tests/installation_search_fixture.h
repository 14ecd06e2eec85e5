#pragma once

#include "finder/installation_search.h"
#include "finder/system_folders.h"
#include "platform/files/file_system.h"
#include "platform/files/path_parts.h"
#include "recording_target.h"
#include "test_support/temp_dir.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

namespace finder::testing {

// One drive holding the game where launchers keep it and elsewhere, searched with places given in any shape.
class InstallationSearchTest : public ::testing::Test {
protected:
    test_support::TempDir dir;
    const std::unique_ptr<platform::FolderTree> tree = systemFolders();
    // A drive root is named as the system names its folder.
    const std::string drive = *platform::resolvedFolder(dir.path());

    // A path on the drive, given with "/" and made with the system's separator.
    std::string at(std::string relative) const {
        std::replace(relative.begin(), relative.end(), '/', platform::kSeparator);
        return drive + platform::kSeparator + relative;
    }
    // Makes the files of relative paths on the drive, and their folders ("a/b/" is a folder).
    void makeTree(std::initializer_list<std::string> paths) const {
        for (const std::string& p : paths) {
            const std::filesystem::path path = at(p);
            std::filesystem::create_directories(path.parent_path());
            if (!path.filename().empty()) test_support::writeFile(at(p), "");
        }
    }
    std::vector<std::string> search(const std::vector<std::string>& places) const {
        RecordingTarget target;
        searchInstallations(*tree, places, {drive}, "race.bin", target);
        return target.hits;
    }
    // Checks the hits of a search with the places against the walk of the drive alone: the same hits, each once,
    // in the order given.
    void expectHits(const std::vector<std::string>& places, std::vector<std::string> expected) const {
        const std::vector<std::string> hits = search(places);
        EXPECT_EQ(hits, expected);
        std::vector<std::string> walked = search({});
        std::sort(walked.begin(), walked.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(expected, walked) << "a whole search lists what the walk alone does";
    }
};

} // namespace finder::testing
