#include "finder_window_fixture.h"
#include "platform/files/file_system.h"
#include "test_support/listing_from_disk.h"
#include "test_support/new_ini_text.h"

#include <algorithm>
#include <functional>

namespace finder::testing {
namespace {

const std::string kWaitOneDrive = "Please wait while i scan your drive for Kestrel installations!";
const std::string kWaitDrives = "Please wait while i scan your drives for Kestrel installations!";
const std::string kChoose = "Select the entries you do not want to appear in the kestrel.ini!";
const std::string kStart = "Click \"Go!\" to start scanning your drives!";
const std::string kStoppedEarly = "The search stopped early: the list may be incomplete!";

TEST_F(FinderWindowTest, TheWaitTextSpeaksOfOneDriveOrOfSeveral) {
    const struct {
        const char* name;
        std::vector<std::string> roots;
        const std::string& waitText;
    } cases[] = {
        {"no drive", {}, kWaitOneDrive},
        {"one drive", {"a"}, kWaitOneDrive},
        {"two drives", {"a", "b"}, kWaitDrives},
    };
    makeTree({"a/", "b/"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        roots.clear();
        for (const std::string& r : c.roots)
            roots.push_back(at(r));
        gateAt("a");
        createShown();
        click(form->Button1);
        EXPECT_EQ(text(form->Label1), c.waitText);
        EXPECT_EQ(text(form->Label4), kStart);
        gate->release();
        ASSERT_TRUE(waitFor([this] { return !form->scanning(); }));
    }
}

TEST_F(FinderWindowTest, AfterTheScanTheLabelsAskForTheEntriesToRemove) {
    makeTree({"a/b/"});
    roots = {at("a")};
    createShown();
    scan();
    EXPECT_EQ(text(form->Label1), kChoose);
    EXPECT_EQ(text(form->Label4), "Then click \"Remove from list\"!");
    EXPECT_EQ(text(form->Label2), "Drives:");
    EXPECT_EQ(text(form->Label3), "Kestrel installations:");
    EXPECT_EQ(text(form->StatusLabel), "2 folders searched");
}

// The drive list is walked from its last entry to its first, each drive depth first, folder before its contents.
TEST_F(FinderWindowTest, HitsArriveInWalkOrderAndASecondGoStartsAfresh) {
    // A folder named like the file is no hit; what it holds is. (Apart from a file of that name: Windows names
    // differ in more than case.)
    makeTree({"c/race.bin", "c/x/RACE.BIN", "d/b/race.bin", "d/a/race.bin", "d/race.bin", "d/a/deeper/race.bin",
              "d/f/Race.Bin/race.bin", "d/empty/"});
    roots = {at("c"), at("d")};
    const std::vector<std::string> walk = {at("d/race.bin"),   at("d/a/race.bin"),          at("d/a/deeper/race.bin"),
                                           at("d/b/race.bin"), at("d/f/Race.Bin/race.bin"), at("c/race.bin"),
                                           at("c/x/RACE.BIN")};
    createShown();
    scan();
    EXPECT_EQ(items(form->ListBox2), walk);
    scan();
    EXPECT_EQ(items(form->ListBox2), walk);
    EXPECT_TRUE(dialogs.errorBoxes.empty());
}

// Where launchers keep games is searched first; the rest of the drive follows, each installation listed once.
TEST_F(FinderWindowTest, ThePlacesOfTheLaunchersComeFirst) {
    makeTree({"d/a/race.bin", "d/z/library/race.bin"});
    // Places count on a drive named as the system names its folder, as drive roots are.
    const std::string drive = *platform::resolvedFolder(at("d"));
    roots = {drive};
    places = {at("d/z/library")};
    createShown();
    scan();
    const std::string sep(1, platform::kSeparator);
    EXPECT_EQ(items(form->ListBox2), (std::vector<std::string>{drive + sep + "z" + sep + "library" + sep + "race.bin",
                                                               drive + sep + "a" + sep + "race.bin"}));
}

class ScanUnderWayTest : public FinderWindowTest {
protected:
    // One drive whose walk is held while it lists d/b: d and d/a are searched by then, d/b and d/c not yet.
    void startHeldScan() {
        makeTree({"d/race.bin", "d/a/race.bin", "d/b/race.bin", "d/c/race.bin"});
        roots = {at("d")};
        gateAt("d/b");
        createShown();
        click(form->Button1);
        ASSERT_TRUE(waitFor([this] { return gate->reached(); }));
    }
};

TEST_F(ScanUnderWayTest, HitsAndProgressShowWhileItRunsAndGoAndRemoveWaitUntilItEnds) {
    startHeldScan();
    ASSERT_TRUE(waitFor([this] { return form->ListBox2->count() == 2; }));
    EXPECT_EQ(items(form->ListBox2), (std::vector<std::string>{at("d/race.bin"), at("d/a/race.bin")}));
    const std::string progress = "Searching " + at("d/b") + " (3 folders searched)";
    EXPECT_TRUE(waitFor([&] { return text(form->StatusLabel) == progress; })) << text(form->StatusLabel);
    EXPECT_EQ(text(form->Label1), kWaitOneDrive);

    pickRow(*form->ListBox2, 0);
    for (platform::gui::Button* button : {form->Button3, form->Button1}) {
        SCOPED_TRACE(button->name());
        click(button);
        EXPECT_TRUE(shown());
        EXPECT_TRUE(form->scanning());
        EXPECT_EQ(form->ListBox2->count(), 2);
    }
    EXPECT_FALSE(std::filesystem::exists(configHome()));

    gate->release();
    ASSERT_TRUE(waitFor([this] { return !form->scanning(); }));
    EXPECT_EQ(items(form->ListBox2),
              (std::vector<std::string>{at("d/race.bin"), at("d/a/race.bin"), at("d/b/race.bin"), at("d/c/race.bin")}));
    EXPECT_EQ(text(form->Label1), kChoose);
    EXPECT_EQ(text(form->StatusLabel), "4 folders searched");
}

// Leaving does not wait for the scan: it is told to stop, each command does its job with the hits listed at once,
// and the scan's threads end.
TEST_F(ScanUnderWayTest, SaveAndExitOrLeavingWithoutSavingStopsTheScanAndDoesItsJob) {
    const struct {
        const char* name;
        std::function<void()> leave;
        bool saves;
    } cases[] = {
        {"Save and Exit", [this] { click(form->Button2); }, true},
        {"Exit without saving", [this] { click(form->Button4); }, false},
        {"the title bar's close", [this] { form->window().close(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(configHome());
        startHeldScan();
        ASSERT_TRUE(waitFor([this] { return form->ListBox2->count() == 2; }));
        c.leave();
        EXPECT_FALSE(shown());
        EXPECT_FALSE(form->scanning());
        EXPECT_TRUE(waitFor([this] { return gate->threadsRunning() == 0; }));
        EXPECT_EQ(items(form->ListBox2), (std::vector<std::string>{at("d/race.bin"), at("d/a/race.bin")}));
        if (c.saves)
            EXPECT_EQ(test_support::readFile(registryPath()),
                      test_support::newIniText("[Paths]\nData1=" + at("d") + "\nData2=" + at("d/a") + "\n"));
        else
            EXPECT_FALSE(std::filesystem::exists(configHome()));
        EXPECT_TRUE(dialogs.errorBoxes.empty());
    }
}

// The error ends the scan with the hits before it; the window says the scan is over, and that the list may lack
// what it did not reach.
TEST_F(FinderWindowTest, AScanEndedByAnErrorSaysTheListMayBeIncomplete) {
    makeTree({"d/a/race.bin", "d/b/race.bin", "d/c/race.bin"});
    roots = {at("d")};
    gateAt("none").runOutOfHandlesAt(at("d/b"));
    createShown();
    scan();
    EXPECT_EQ(dialogs.errorBoxes, std::vector<std::string>{"Zu viele Dateien geöffnet."});
    EXPECT_EQ(items(form->ListBox2), std::vector<std::string>{at("d/a/race.bin")});
    EXPECT_EQ(text(form->Label1), kStoppedEarly);
    EXPECT_EQ(text(form->Label4), kStart);
}

// The helpers are busy ahead of the walk on a large tree when the window closes: the walk ends at the next folder it
// would enter, and neither it nor any helper goes on.
TEST_F(FinderWindowTest, ClosingTheWindowDuringALargeScanEndsItWithEveryHelperJoined) {
    constexpr int kTops = 40, kSubfolders = 50;
    for (int top = 0; top < kTops; ++top)
        for (int sub = 0; sub < kSubfolders; ++sub) {
            const std::string folder = at("big/t" + std::to_string(100 + top) + "/s" + std::to_string(100 + sub));
            std::filesystem::create_directories(folder);
            test_support::writeFile(folder + platform::kSeparator + "race.bin", "");
        }
    roots = {at("big")};
    gateAt("big/t120/s100", test_support::kListingFromDisk);
    createShown();
    click(form->Button1);
    ASSERT_TRUE(waitFor([this] { return gate->reached(); }));

    form->window().close();
    gate->release();
    ASSERT_TRUE(waitFor([this] { return !form->scanning(); }, 1000));
    EXPECT_LT(form->ListBox2->count(), kTops * kSubfolders);
    EXPECT_GT(gate->threadsSeen(), 1); // the scan's own and its helpers
    EXPECT_TRUE(waitFor([this] { return gate->threadsRunning() == 0; }));
}

} // namespace
} // namespace finder::testing
