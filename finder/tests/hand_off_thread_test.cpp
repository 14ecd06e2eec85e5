#include "finder/hand_off_thread.h"
#include "test_support/memory_folder_tree.h"
#include "test_support/poll.h"

#include <gtest/gtest.h>

#include <chrono>

namespace finder {
namespace {

using test_support::file;
using test_support::folder;
using test_support::memoryPath;

// The thread lists ahead through a whole level however many entries pass through it: what the walk has taken no
// longer counts against the bound on what the thread holds.
TEST(HandOffThreadTest, KeepsListingAheadAsTheWalkTakesWhatItListed) {
    constexpr int kFolders = 6;
    constexpr std::size_t kEntries = 25000; // two listings held stay below the bound, three pass it
    std::vector<test_support::MemoryEntry> files;
    for (std::size_t i = 0; i < kEntries; ++i)
        files.push_back(file("f" + std::to_string(i) + ".bin"));
    std::vector<test_support::MemoryEntry> subfolders;
    auto names = std::make_shared<std::vector<std::string>>();
    for (int i = 0; i < kFolders; ++i) {
        names->push_back("w" + std::to_string(i));
        subfolders.push_back(folder(names->back(), files));
    }
    const test_support::MemoryFolderTree tree({folder("d", std::move(subfolders))});
    const auto root = tree.open(memoryPath("/d"));
    HandOffThread handOffThread([](std::string_view, platform::EntryKind) { return true; },
                                [](const platform::DosFlags&) { return true; }, [] { return false; },
                                HandOffThread::kHeldListings);
    const auto level = HandOffThread::level(*root, names);
    handOffThread.at(level);
    // The thread lists the subfolder after the walk's next one while the walk takes that one: waiting for it each
    // time, the walk lists the first subfolder itself and takes every later one from the thread.
    for (int i = 0; i < kFolders; ++i) {
        SCOPED_TRACE(i);
        if (i + 1 < kFolders) {
            const std::string next = memoryPath("/d/") + (*names)[i + 1];
            ASSERT_TRUE(
                test_support::comesTrueWithin([&] { return tree.listings(next) > 0; }, std::chrono::seconds(10)));
        }
        if (i == 0) {
            EXPECT_EQ(handOffThread.take(*level, i), HandOffThread::Outcome::NotClaimed);
            continue;
        }
        ASSERT_EQ(handOffThread.take(*level, i), HandOffThread::Outcome::Entered);
        EXPECT_EQ(handOffThread.listing(*level, i).entries.size(), kEntries);
    }
}

} // namespace
} // namespace finder
