#include "editor_window_fixture.h"

#include <filesystem>

namespace editor::testing {
namespace {

using platform::gui::MessageKind;

class StartupTest : public EditorWindowTest {
protected:
    void expectInitialState() {
        EXPECT_FALSE(form->terminated());
        for (int n = 1; n <= kCellCount; ++n) {
            EXPECT_EQ(edit(n).text(), "") << n;
            EXPECT_EQ(bar(n).position(), 1) << n;
        }
        for (int b = 1; b <= 7; ++b)
            EXPECT_TRUE(button(b).enabled()) << b;
        EXPECT_EQ(label(4).text(), "Bemidji");
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_TRUE(dialogs.errorBoxes.empty());
    }
};

TEST_F(StartupTest, WithoutRegistryTheFinderIsStartedAndTheProgramEnds) {
    // A stand-in finder leaves a mark; a folder named kestrel.ini is no registry.
    std::filesystem::create_directory(registryPath());
    const std::string mark = dir.file("finder-ran");
    test_support::writeFile(dir.file("scoutkestrel"), "#!/bin/sh\ntouch '" + mark + "'\n");
    std::filesystem::permissions(dir.file("scoutkestrel"), std::filesystem::perms::owner_all);
    create();
    EXPECT_TRUE(form->terminated());
    EXPECT_TRUE(waitFor([&] { return std::filesystem::exists(mark); }, 5000));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(StartupTest, AFinderThatCannotRunIsReportedAndTheProgramEnds) {
    struct Case {
        const char* name;
        bool present;
    } cases[] = {{"missing", false}, {"not executable", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.messages.clear();
        if (c.present) test_support::writeFile(dir.file("scoutkestrel"), "#!/bin/sh\n");
        create();
        EXPECT_TRUE(form->terminated());
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].kind, MessageKind::Warning);
        EXPECT_EQ(dialogs.messages[0].text, "Unable to run ScoutKestrel!");
    }
}

TEST_F(StartupTest, OneInstallationShowsItsCountsAndTrackNames) {
    const std::string race = oneInstallation();
    test_support::writeFile(dir.file("game/dundas_AS_Night Circuit.btr"), "");
    test_support::writeFile(dir.file("game/limbo_AS_x.btr.btr"), "");
    create();
    ASSERT_FALSE(form->terminated());
    EXPECT_EQ(form->raceFilePath(), race);
    for (int n = 1; n <= kCellCount; ++n) {
        SCOPED_TRACE(n);
        const int laps = RaceBytes::distinctLaps(n);
        EXPECT_EQ(edit(n).text(), std::to_string(laps));
        EXPECT_EQ(bar(n).position(), std::min(laps, 30));
        EXPECT_EQ(count(n), laps);
    }
    EXPECT_EQ(label(7).text(), "Night Circuit");
    EXPECT_EQ(label(6).text(), "x.btr");
    EXPECT_EQ(label(5).text(), "Castlegreen") << "no track file: the caption stays";
    EXPECT_TRUE(label(1).visible());
    EXPECT_FALSE(list().visible());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(StartupTest, WithoutARaceFileTheWindowOpensInItsInitialState) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    } cases[] = {
        {"no race.bin", [&] { writeRegistry({gameFolder("game")}); }},
        {"a folder named race.bin",
         [&] {
             writeRegistry({gameFolder("game")});
             std::filesystem::create_directory(dir.file("game/race.bin"));
         }},
        {"no usable Data1", [&] { test_support::writeFile(registryPath(), "[Paths]\nData1=\nData2=/x\n"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        create();
        expectInitialState();
    }
}

TEST_F(StartupTest, ARaceFileOfTheWrongLengthEndsTheProgramUnread) {
    oneInstallation(RaceBytes(race_data_file::kExpectedSize - 1).distinctCounts());
    create();
    EXPECT_TRUE(form->terminated());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(dialogs.messages[0].text, "Panic! Wrong size of race.bin! Aborting!");
    EXPECT_EQ(form->lapTable(), LapTable{});
}

TEST_F(StartupTest, SeveralInstallationsOpenTheChooser) {
    writeRegistry({gameFolder("one"), gameFolder("two"), gameFolder("three")});
    RaceBytes().distinctCounts().writeTo(dir.file("three"));
    create();
    ASSERT_FALSE(form->terminated());
    ASSERT_EQ(list().count(), 3);
    EXPECT_EQ(list().item(0), dir.file("one"));
    EXPECT_TRUE(list().visible());
    EXPECT_TRUE(label(19).visible());
    EXPECT_FALSE(label(1).visible());
    EXPECT_FALSE(label(2).visible());
    EXPECT_TRUE(button(8).visible() && button(8).enabled());
    for (int b = 2; b <= 7; ++b)
        EXPECT_FALSE(button(b).enabled()) << b;
    EXPECT_TRUE(button(1).enabled());
    EXPECT_EQ(edit(1).text(), "") << "nothing is read before the choice";
    EXPECT_EQ(form->lapTable(), LapTable{});
}

TEST_F(StartupTest, AReadErrorIsReportedAndApplyWaitsForKnownCounts) {
    const std::string folder = gameFolder("game");
    writeRegistry({folder});
    BusyRaceFile busy(folder);
    if (!busy.busy()) GTEST_SKIP() << "this system lets a running program's file be opened for writing";
    create();
    ASSERT_FALSE(form->terminated());
    EXPECT_EQ(dialogs.errorBoxes, std::vector<std::string>{"Dateizugriff verweigert."});
    EXPECT_FALSE(button(3).enabled()) << "Apply would write counts that were never read";
    for (int b : {2, 4, 5, 6, 7})
        EXPECT_TRUE(button(b).enabled()) << b;
    click(2);
    EXPECT_TRUE(button(3).enabled());
}

} // namespace
} // namespace editor::testing
