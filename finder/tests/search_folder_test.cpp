#include "platform/errors/io_error.h"
#include "read_under_way_tree.h"
#include "recording_target.h"
#include "test_support/listing_from_disk.h"
#include "test_support/memory_folder_tree.h"

#include <gtest/gtest.h>

#include <atomic>
#include <exception>
#include <functional>

namespace finder {
namespace {

using finder::testing::kHandOffThreadOnly;
using finder::testing::kNoHelpers;
using finder::testing::RecordingTarget;
using test_support::file;
using test_support::folder;
using test_support::folderLink;
using test_support::kListingFromDisk;
using test_support::MemoryFolderTree;
using test_support::memoryPath;
using test_support::unreadableFolder;

// Paths of the in-memory tree, written with "/".
std::vector<std::string> memoryPaths(std::initializer_list<const char*> slashed) {
    std::vector<std::string> paths;
    for (const char* path : slashed)
        paths.push_back(memoryPath(path));
    return paths;
}

constexpr platform::DosFlags kHidden{true, false};
constexpr platform::DosFlags kSystem{false, true};
constexpr platform::DosFlags kHiddenSystem{true, true};

// A drive whose listing order is not name order, with every kind of entry the walk must tell apart.
MemoryFolderTree gamesDrive(std::chrono::microseconds eachListing = {}) {
    return MemoryFolderTree(
        {folder("c",
                {
                    folder("Zeta", {file("race.bin")}),
                    file("RACE.BIN"),
                    folder("Games", {folder("Kestrel", {file("Race.Bin", kHiddenSystem), file("race.bak")}),
                                     folder("race.bin", {file("race.bin")})}),
                    folder("Hidden", {file("race.bin")}, kHidden),
                    folder("System", {file("race.bin")}, kSystem),
                    folderLink("Junction", {file("race.bin")}),
                    folderLink("race.bin", {}),
                    unreadableFolder("Locked", {file("race.bin")}),
                    folder("Alpha", {file("race.bin"), folder("Empty")}),
                    file("race.bin.txt"),
                })},
        eachListing);
}

TEST(SearchFolderTest, WalksDepthFirstInListingOrderWithEachFoldersHitsFirst) {
    const MemoryFolderTree tree = gamesDrive();
    RecordingTarget target;
    SearchFolder(tree, memoryPath("/c"), "race.bin", target, true);
    // Hidden or system files are hits; hidden or system folders, links and unreadable folders are not entered;
    // a folder named race.bin is entered and is no hit.
    EXPECT_EQ(target.hits, memoryPaths({"/c/RACE.BIN", "/c/Zeta/race.bin", "/c/Games/Kestrel/Race.Bin",
                                        "/c/Games/race.bin/race.bin", "/c/Alpha/race.bin"}));
    EXPECT_EQ(target.entered, memoryPaths({"/c", "/c/Zeta", "/c/Games", "/c/Games/Kestrel", "/c/Games/race.bin",
                                           "/c/Alpha", "/c/Alpha/Empty"}));
}

// The walk lists each folder once; a cache warmer may have listed it before, never more than that.
TEST(SearchFolderTest, ListsEachFolderOnceAndKeepsOneFolderOpenPerLevel) {
    for (const SearchHelpers helpers : {kNoHelpers, defaultHelpers()}) {
        SCOPED_TRACE(helpers);
        const MemoryFolderTree tree = gamesDrive();
        RecordingTarget target;
        SearchFolder(tree, memoryPath("/c"), "race.bin", target, true, helpers);
        for (const std::string& path : target.entered) {
            SCOPED_TRACE(path);
            EXPECT_GE(tree.listings(path), 1);
            EXPECT_LE(tree.listings(path), helpers.cacheWarmers == 0 ? 1 : 2);
        }
        EXPECT_EQ(tree.listings(memoryPath("/c/Hidden")), 0);
        if (!helpers.handOffThread && helpers.cacheWarmers == 0) {
            EXPECT_EQ(tree.mostOpenAtOnce(), 3); // /c, /c/Games and one of its subfolders
        }
    }
}

// While the walk lists a folder, the hand-off thread lists the next ones and hands them over: the walk lists none
// of those again, the thread enters no hidden folder either, and the walk reports entering a folder that the thread
// lists as soon as the thread has opened it, as it would when listing it itself.
TEST(SearchFolderTest, TheWalkTakesTheListingsMadeAheadOfIt) {
    std::vector<test_support::MemoryEntry> wide;
    for (int i = 0; i < 12; ++i)
        wide.push_back(folder("w" + std::to_string(i), {file("race.bin"), folder("sub", {file("race.bin")})},
                              i == 5 ? kHidden : platform::DosFlags{}));
    RecordingTarget alone;
    SearchFolder(MemoryFolderTree({folder("d", wide)}), memoryPath("/d"), "race.bin", alone, true, kNoHelpers);

    struct : RecordingTarget {
        void enteringFolder(std::string_view folderPath) override {
            RecordingTarget::enteringFolder(folderPath);
            if (folderPath == memoryPath("/d/w2")) enteredW2 = true;
        }
        std::atomic<bool> enteredW2 = false;
    } target;
    MemoryFolderTree tree({folder("d", wide)});
    tree.holdListing(memoryPath("/d/w0"), [&tree] { return tree.listings(memoryPath("/d/w2")) > 0; });
    tree.holdListing(memoryPath("/d/w2"), [&target] { return target.enteredW2.load(); });
    SearchFolder(tree, memoryPath("/d"), "race.bin", target, true, kHandOffThreadOnly);
    EXPECT_FALSE(tree.heldInVain());
    EXPECT_EQ(target.hits, alone.hits);
    EXPECT_EQ(target.entered, alone.entered);
    for (const std::string& path : target.entered) {
        SCOPED_TRACE(path);
        EXPECT_EQ(tree.listings(path), 1);
    }
    EXPECT_EQ(tree.listings(memoryPath("/d/w5")), 0);
}

// The cache warmers share the folders out among themselves: on a tree that the walk waits for, they list folders
// before it, none twice and no hidden one.
TEST(SearchFolderTest, CacheWarmersShareTheFoldersOutAndListNoneTwice) {
    std::vector<test_support::MemoryEntry> bushy = {file("race.bin")};
    for (int level = 0; level < 5; ++level)
        bushy = {folder("a", bushy), folder("b", bushy), folder("h", bushy, kHidden), folder("c", bushy)};
    for (const int warmers : {1, 3, 15}) {
        const SearchHelpers helpers{true, warmers};
        SCOPED_TRACE(helpers);
        const MemoryFolderTree tree({folder("d", bushy)}, kListingFromDisk);
        RecordingTarget target;
        SearchFolder(tree, memoryPath("/d"), "race.bin", target, true, helpers);
        int listedTwice = 0;
        for (const std::string& path : target.entered) {
            SCOPED_TRACE(path);
            EXPECT_GE(tree.listings(path), 1);
            EXPECT_LE(tree.listings(path), 2);
            listedTwice += tree.listings(path) == 2;
        }
        EXPECT_GT(listedTwice, 0);
        EXPECT_EQ(tree.listings(memoryPath("/d/h")), 0);
        EXPECT_EQ(tree.listings(memoryPath("/d/c/b/h")), 0);
    }
}

// Helpers change when a folder is read, never what the walk reports or in which order.
TEST(SearchFolderTest, HelpersGiveTheHitsAndOrderOfTheWalkAlone) {
    std::vector<test_support::MemoryEntry> wide;
    for (int i = 0; i < 40; ++i)
        wide.push_back(folder("w" + std::to_string(i), {file("race.bin"), folder("sub", {file("RACE.BIN")})},
                              i % 7 == 3 ? kHidden : platform::DosFlags{}));
    std::vector<test_support::MemoryEntry> chain = {file("race.bin")};
    for (int level = 0; level < 300; ++level)
        chain = {folder("f", std::move(chain)), folder("g", {file("race.bin")})};
    // Warmers list folders below folders that others list: the order must hold at every depth.
    std::vector<test_support::MemoryEntry> bushy = {file("race.bin")};
    for (int level = 0; level < 5; ++level)
        bushy = {folder("a", bushy), file("race.bin"), folder("b", bushy), folder("c", bushy)};
    const struct {
        const char* name;
        MemoryFolderTree tree;
        std::string root;
    } cases[] = {
        {"every kind of entry", gamesDrive(kListingFromDisk), memoryPath("/c")},
        {"wide, some folders hidden", MemoryFolderTree({folder("d", std::move(wide))}, kListingFromDisk),
         memoryPath("/d")},
        {"a chain with a sibling at every level", MemoryFolderTree({folder("d", std::move(chain))}, kListingFromDisk),
         memoryPath("/d")},
        {"three subfolders in each folder, five deep",
         MemoryFolderTree({folder("d", std::move(bushy))}, kListingFromDisk), memoryPath("/d")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingTarget alone;
        SearchFolder(c.tree, c.root, "race.bin", alone, true, kNoHelpers);
        ASSERT_FALSE(alone.hits.empty());
        for (const SearchHelpers helpers : {kHandOffThreadOnly, SearchHelpers{false, 3}, SearchHelpers{true, 1},
                                            SearchHelpers{true, 3}, SearchHelpers{true, 15}}) {
            SCOPED_TRACE(helpers);
            RecordingTarget helped;
            SearchFolder(c.tree, c.root, "race.bin", helped, true, helpers);
            EXPECT_EQ(helped.hits, alone.hits);
            EXPECT_EQ(helped.entered, alone.entered);
        }
    }
}

// A folder that fails to open or to list ends the walk with that error where the walk meets it, whoever opened
// or listed it, after the same hits; one that could not be opened for lack of handles is opened again, and no hit
// is lost to it. With the hand-off thread, the walk is held in the folder before until the thread has met the
// failure.
TEST(SearchFolderTest, AFolderThatFailsOnceGivesTheSameErrorAndHitsWithTheHandOffThread) {
    const std::vector<test_support::MemoryEntry> wide = {
        folder("a", {file("race.bin")}),
        folder("b", {file("race.bin")}),
        folder("c", {file("race.bin")}),
        folder("d", {file("race.bin"), folder("e", {file("race.bin")}), folder("g", {file("race.bin")}),
                     folder("h", {file("race.bin")})}),
        folder("f", {file("race.bin")}),
    };
    using Step = MemoryFolderTree::Step;
    const auto refused = std::make_exception_ptr(platform::ioError(5));
    const auto shortOfHandles = std::make_exception_ptr(platform::ioError(platform::kTooManyOpenFiles));
    const struct {
        const char* name;
        const char* failing;
        Step step;
        std::exception_ptr failure;
        const char* before; // the walk's folder before it
        const char* error;  // nothing where the walk goes on
        std::vector<std::string> hits;
    } cases[] = {
        {"opening fails", "/w/c", Step::Opening, refused, "/w/a", "Dateizugriff verweigert",
         memoryPaths({"/w/a/race.bin", "/w/b/race.bin"})},
        {"listing fails", "/w/c", Step::Listing, refused, "/w/a", "Dateizugriff verweigert",
         memoryPaths({"/w/a/race.bin", "/w/b/race.bin"})},
        {"a subfolder's listing fails", "/w/d/h", Step::Listing, refused, "/w/d/e", "Dateizugriff verweigert",
         memoryPaths({"/w/a/race.bin", "/w/b/race.bin", "/w/c/race.bin", "/w/d/race.bin", "/w/d/e/race.bin",
                      "/w/d/g/race.bin"})},
        {"opening finds no handle left", "/w/c", Step::Opening, shortOfHandles, "/w/a", nullptr,
         memoryPaths({"/w/a/race.bin", "/w/b/race.bin", "/w/c/race.bin", "/w/d/race.bin", "/w/d/e/race.bin",
                      "/w/d/g/race.bin", "/w/d/h/race.bin", "/w/f/race.bin"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const SearchHelpers helpers : {kNoHelpers, kHandOffThreadOnly}) {
            SCOPED_TRACE(helpers);
            MemoryFolderTree tree({folder("w", wide)});
            const std::string failing = memoryPath(c.failing);
            tree.failOnce(failing, c.step, c.failure);
            if (helpers.handOffThread)
                tree.holdListing(memoryPath(c.before), [&] {
                    return (c.step == Step::Opening ? tree.openings(failing) : tree.listings(failing)) > 0;
                });
            RecordingTarget target;
            std::string error;
            try {
                SearchFolder(tree, memoryPath("/w"), "race.bin", target, true, helpers);
            } catch (const platform::EInOutError& e) {
                error = e.what();
            }
            EXPECT_FALSE(tree.heldInVain());
            EXPECT_EQ(error, c.error ? c.error : "");
            EXPECT_EQ(target.hits, c.hits);
        }
    }
}

// A folder that the process has no handle left for is no folder to pass over: when no handle comes free, the walk
// ends with that error, after the hits before it, with or without helpers.
TEST(SearchFolderTest, WithNoHandleLeftForAFolderTheWalkEndsWithThatError) {
    std::vector<test_support::MemoryEntry> chain = {file("race.bin")};
    for (int level = 0; level < 6; ++level)
        chain = {file("race.bin"), folder("f", std::move(chain))};
    for (const SearchHelpers helpers : {kNoHelpers, defaultHelpers()}) {
        SCOPED_TRACE(helpers);
        MemoryFolderTree tree({folder("d", chain)});
        tree.openAtMost(4);
        RecordingTarget target;
        try {
            SearchFolder(tree, memoryPath("/d"), "race.bin", target, true, helpers);
            ADD_FAILURE() << "the walk passed the folder over";
        } catch (const platform::EInOutError& e) {
            EXPECT_STREQ(e.what(), "Zu viele Dateien geöffnet");
        }
        EXPECT_EQ(target.hits, memoryPaths({"/d/race.bin", "/d/f/race.bin", "/d/f/f/race.bin", "/d/f/f/f/race.bin"}));
    }
}

// A stop ends the search within a read of whatever listing a helper is in, here one held as long as a very large
// folder takes: the helper asks the stop while it lists, and the walk waits for it no longer.
TEST(SearchFolderTest, AStopEndsTheSearchWhileAHelperIsInALongListing) {
    std::vector<test_support::MemoryEntry> wide;
    for (int i = 0; i < 10; ++i)
        wide.push_back(folder("w" + std::to_string(i), {file("race.bin")}));
    const struct {
        const char* name;
        SearchHelpers helpers;
        const char* held; // until the test ends
    } cases[] = {
        {"the hand-off thread, in the walk's next folder", kHandOffThreadOnly, "/d/w2"},
        {"a cache warmer, in a folder far ahead", SearchHelpers{false, 1}, "/d/w9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryFolderTree tree({folder("d", wide)}, kListingFromDisk);
        const std::string held = memoryPath(c.held);
        tree.holdListing(held, [] { return false; });
        // The walk goes on until the helper is in the held listing, and no further.
        tree.holdListing(memoryPath("/d/w4"), [&] { return tree.listings(held) > 0; });
        struct : RecordingTarget {
            bool stopRequested() const override { return stop(); }
            std::function<bool()> stop;
        } target;
        target.stop = [&] { return tree.listings(held) > 0; };
        SearchFolder(tree, memoryPath("/d"), "race.bin", target, true, c.helpers);
        EXPECT_FALSE(tree.heldInVain());
        EXPECT_EQ(tree.listings(held), 1);
    }
}

// A stop reaches every helper at once: a cache warmer waiting for a listing ends on it while the hand-off thread is
// still in a read that no stop cuts short, which here ends only after the warmer's.
TEST(SearchFolderTest, AStopReachesTheCacheWarmersWhileTheHandOffThreadIsInARead) {
    // The walk goes down a chain of single subfolders, which the hand-off thread leaves to it, until the warmers
    // begin; meanwhile the hand-off thread lists the root's third subfolder, and a warmer its last.
    std::vector<test_support::MemoryEntry> wide = {folder("c", {folder("c", {folder("c", {folder("c")})})})};
    for (int i = 1; i < 10; ++i)
        wide.push_back(folder("w" + std::to_string(i), {file("race.bin")}));
    MemoryFolderTree memory({folder("d", wide)}, kListingFromDisk);
    finder::testing::ReadUnderWayTree tree(memory, memoryPath("/d/w2"), memoryPath("/d/w9"));
    memory.holdListing(memoryPath("/d/c"), [&tree] { return tree.underWayBegun(); });
    struct : RecordingTarget {
        bool stopRequested() const override { return stop(); }
        std::function<bool()> stop;
    } target;
    target.stop = [&tree] { return tree.bothBegun(); };
    SearchFolder(tree, memoryPath("/d"), "race.bin", target, true, SearchHelpers{true, 1});
    EXPECT_FALSE(memory.heldInVain());
    EXPECT_TRUE(tree.bothBegun());
    EXPECT_FALSE(tree.waitedInVain());
}

TEST(SearchFolderTest, WithoutRecursionOnlyTheFolderItselfIsSearched) {
    const MemoryFolderTree tree = gamesDrive();
    RecordingTarget target;
    SearchFolder(tree, memoryPath("/c/Games/race.bin"), "RACE.bin", target, false);
    EXPECT_EQ(target.hits, memoryPaths({"/c/Games/race.bin/race.bin"}));
    EXPECT_EQ(target.entered, memoryPaths({"/c/Games/race.bin"}));
}

TEST(SearchFolderTest, HitPathsJoinTheFolderWithOneSeparator) {
    const MemoryFolderTree tree({file("race.bin"), folder("d", {file("race.bin")})});
    const struct {
        const char* folder;
        std::vector<std::string> hits;
    } cases[] = {
        {"/", memoryPaths({"/race.bin", "/d/race.bin"})},
        {"/d", memoryPaths({"/d/race.bin"})},
        {"/d/", memoryPaths({"/d/race.bin"})},
        {"/missing", {}},
        {"/race.bin", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        RecordingTarget target;
        SearchFolder(tree, memoryPath(c.folder), "race.bin", target, true);
        EXPECT_EQ(target.hits, c.hits);
    }
}

TEST(SearchFolderTest, TheWalkEndsAtTheNextFolderAfterAStopRequest) {
    const MemoryFolderTree tree = gamesDrive();
    RecordingTarget target;
    target.stopAfterEntering = 3; // /c, /c/Zeta, /c/Games
    SearchFolder(tree, memoryPath("/c"), "race.bin", target, true);
    EXPECT_EQ(target.entered, memoryPaths({"/c", "/c/Zeta", "/c/Games"}));
    // The stop came as the walk entered /c/Games: nothing below it was listed.
    EXPECT_EQ(target.hits, memoryPaths({"/c/RACE.BIN", "/c/Zeta/race.bin"}));
}

TEST(SearchFolderTest, AListThatRefusesAHitEndsTheWalkWithItsError) {
    const MemoryFolderTree tree = gamesDrive();
    RecordingTarget target;
    target.refuseHitNumber = 3;
    try {
        SearchFolder(tree, memoryPath("/c"), "race.bin", target, true);
        FAIL() << "the refusal did not end the walk";
    } catch (const platform::EStringListError& e) {
        EXPECT_STREQ(e.what(), "Zeile kann nicht eingefügt werden");
    }
    EXPECT_EQ(target.hits, memoryPaths({"/c/RACE.BIN", "/c/Zeta/race.bin"}));
    EXPECT_EQ(target.entered.back(), memoryPath("/c/Games/Kestrel"));
}

} // namespace
} // namespace finder
