#include "editor/track_display_names.h"
#include "test_support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace editor {
namespace {

TEST(TrackDisplayNamesTest, NameRule) {
    struct Case {
        const char* file;
        const char* internal;
        const char* caption;
    } cases[] = {
        {"dundas_AS_Night Circuit.btr", "dundas", "Night Circuit"},
        {"limbo_AS_x.btr.btr", "limbo", "x.btr"},         // the first occurrence of the extension goes
        {"heaven_AS_a.btrick.btr", "heaven", "aick.btr"}, // wherever it stands
        {"LIMBO_AS_Upper.BTR", "limbo", "Upper"},         // the prefix is cut by count, not compared
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(displayNameFromTrackFile(c.file, c.internal), c.caption);
    }
}

TEST(TrackDisplayNamesTest, LooksUpTheFirstTrackFileInTheFolder) {
    test_support::TempDir dir;
    test_support::writeFile(dir.file("kenyon_AS_Second.btr"), "");
    test_support::writeFile(dir.file("kenyon_AS_First.btr"), "");
    test_support::writeFile(dir.file("dundas_AS_notes.txt"), "");
    std::filesystem::create_directory(dir.file("limbo_AS_Folder.btr")); // any kind of entry counts

    EXPECT_EQ(findTrackDisplayName(dir.path(), "kenyon"), "First");
    EXPECT_EQ(findTrackDisplayName(dir.path(), "limbo"), "Folder");
    EXPECT_EQ(findTrackDisplayName(dir.path(), "dundas"), std::nullopt);
    EXPECT_EQ(findTrackDisplayName(dir.file("missing"), "kenyon"), std::nullopt);
}

} // namespace
} // namespace editor
