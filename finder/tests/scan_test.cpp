#include "finder_window_fixture.h"
#include "test_support/listing_from_disk.h"

#include <algorithm>

namespace finder::testing {
namespace {

const std::string kWaitOneDrive = "Please wait while i scan your drive for Kestrel installations!";
const std::string kWaitDrives = "Please wait while i scan your drives for Kestrel installations!";
const std::string kChoose = "Select the entries you do not want to appear in the kestrel.ini!";
const std::string kStart = "Click \"Go!\" to start scanning your drives!";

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

TEST_F(ScanUnderWayTest, HitsAndProgressShowWhileItRunsAndNoCommandRunsUntilItEnds) {
    startHeldScan();
    ASSERT_TRUE(waitFor([this] { return form->ListBox2->count() == 2; }));
    EXPECT_EQ(items(form->ListBox2), (std::vector<std::string>{at("d/race.bin"), at("d/a/race.bin")}));
    const std::string progress = "Searching " + at("d/b") + " (3 folders searched)";
    EXPECT_TRUE(waitFor([&] { return text(form->StatusLabel) == progress; })) << text(form->StatusLabel);
    EXPECT_EQ(text(form->Label1), kWaitOneDrive);

    pickRow(*form->ListBox2, 0);
    for (platform::gui::Button* button : {form->Button3, form->Button2, form->Button4, form->Button1}) {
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

TEST_F(ScanUnderWayTest, ClosingTheWindowStopsTheScanAndEndsTheProgramWithoutWriting) {
    startHeldScan();
    form->window().close();
    EXPECT_FALSE(shown());

    gate->release();
    ASSERT_TRUE(waitFor([this] { return !form->scanning(); }, 1000));
    const std::vector<std::string> hits = items(form->ListBox2);
    EXPECT_EQ(std::count(hits.begin(), hits.end(), at("d/c/race.bin")), 0);
    EXPECT_EQ(text(form->Label1), kWaitOneDrive);
    EXPECT_FALSE(std::filesystem::exists(configHome()));
}

// The helpers are busy ahead of the walk on a large tree when the window closes: the walk ends at the next folder it
// would enter, and neither it nor any helper outlives the scan.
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
    EXPECT_EQ(gate->threadsRunning(), 0);
}

} // namespace
} // namespace finder::testing
