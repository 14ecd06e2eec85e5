#include "gated_folder_tree.h"
#include "platform/files/folder_tree_linux.h"
#include "recording_target.h"
#include "test_support/in_child_linux.h"
#include "test_support/listing_from_disk.h"
#include "test_support/temp_dir.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace finder {
namespace {

namespace fs = std::filesystem;
using finder::testing::kNoHelpers;
using finder::testing::RecordingTarget;
using finder::testing::searchForRaceFiles;
using test_support::kListingFromDisk;

// Many helpers, where each listing takes a disk's time so that the cache warmers begin.
constexpr SearchHelpers kManyHelpers{true, 15};

// Makes the folders and files of a list of relative paths ("a/b/" is a folder).
void makeTree(const test_support::TempDir& dir, std::initializer_list<const char*> paths) {
    for (const char* p : paths) {
        const fs::path path = dir.file(p);
        if (path.filename().empty()) {
            fs::create_directories(path);
        } else {
            fs::create_directories(path.parent_path());
            test_support::writeFile(path.string(), "");
        }
    }
}

// The hits of the walk with its usual helpers, checked against the walk alone and with many helpers on a tree
// slowed like a disk.
std::vector<std::string> search(const std::string& root) {
    const platform::LinuxFolderTree tree;
    const std::vector<std::string> hits = searchForRaceFiles(tree, root);
    EXPECT_EQ(searchForRaceFiles(tree, root, kNoHelpers), hits);
    const testing::GatedFolderTree slowed({}, kListingFromDisk);
    EXPECT_EQ(searchForRaceFiles(slowed, root, kManyHelpers), hits);
    return hits;
}

TEST(SearchLinuxTreeTest, FindsEveryCaseOfTheNameOnceAndFollowsNoLink) {
    test_support::TempDir dir;
    makeTree(dir, {"race.bin", "RACE.BIN", ".wine/drive_c/Games/Kestrel/RACE.BIN", ".wine/dosdevices/",
                   "Games/race.bin/race.bin", "Games/Kestrel/race.bak"});
    // Wine's drive links: one back to the file system root, one to the prefix's own C: drive.
    fs::create_directory_symlink("/", dir.file(".wine/dosdevices/z:"));
    fs::create_directory_symlink("../drive_c", dir.file(".wine/dosdevices/c:"));
    fs::create_directory_symlink("..", dir.file("Games/loop"));
    fs::create_symlink("race.bin/race.bin", dir.file("Games/Race.bin"));
    // A pipe of the name is no game data, and reading it would block.
    ASSERT_EQ(::mkfifo(dir.file("Games/Kestrel/race.bin").c_str(), 0644), 0);
    fs::permissions(dir.file("race.bin"), fs::perms::none); // a file is never opened, so access does not matter

    EXPECT_EQ(search(dir.path()), (std::vector<std::string>{dir.file("RACE.BIN"), dir.file("race.bin"),
                                                            dir.file(".wine/drive_c/Games/Kestrel/RACE.BIN"),
                                                            dir.file("Games/race.bin/race.bin")}));
}

// The helpers read ahead of where the walk reports; a folder that goes or comes meanwhile may be seen or not, but
// the rest of the tree is reported as by the walk alone, in its order.
TEST(SearchLinuxTreeTest, FoldersThatVanishOrAppearDuringTheWalkLeaveTheRestAlone) {
    class ChangingTarget : public RecordingTarget {
    public:
        explicit ChangingTarget(const test_support::TempDir& dir) : dir_(dir) {}
        void enteringFolder(std::string_view folderPath) override {
            RecordingTarget::enteringFolder(folderPath);
            if (folderPath != dir_.file("b")) return;
            fs::remove_all(dir_.file("gone"));
            makeTree(dir_, {"new/race.bin", "new/deeper/race.bin"});
        }

    private:
        const test_support::TempDir& dir_;
    };
    // The hits outside the changed folders, below the top folder.
    const auto untouched = [](const std::vector<std::string>& hits, const test_support::TempDir& dir) {
        std::vector<std::string> kept;
        for (const std::string& hit : hits)
            if (!hit.starts_with(dir.file("gone")) && !hit.starts_with(dir.file("new")))
                kept.push_back(hit.substr(dir.path().size()));
        return kept;
    };
    std::vector<std::string> expected;
    for (const SearchHelpers helpers :
         {kNoHelpers, testing::kHandOffThreadOnly, SearchHelpers{true, 3}, kManyHelpers}) {
        SCOPED_TRACE(helpers);
        test_support::TempDir dir;
        makeTree(dir, {"a/race.bin", "b/x/race.bin", "c/race.bin", "c/y/race.bin", "gone/race.bin",
                       "gone/deep/race.bin", "gone/deep/er/race.bin", "z/race.bin", "z/z/race.bin"});
        ChangingTarget target(dir);
        SearchFolder(testing::GatedFolderTree({}, kListingFromDisk), dir.path(), "race.bin", target, true, helpers);
        if (!helpers.handOffThread) {
            expected = untouched(target.hits, dir);
            ASSERT_EQ(expected.size(), 6u);
        }
        EXPECT_EQ(untouched(target.hits, dir), expected);
        EXPECT_TRUE(std::is_sorted(target.entered.begin(), target.entered.end()));
    }
}

using Search = std::function<std::vector<std::string>()>;

// A search for race.bin with these helpers, on the system's tree or on one slowed like a disk.
Search searchWith(const std::string& root, SearchHelpers helpers, bool slowed) {
    return [=] {
        if (!slowed) return searchForRaceFiles(platform::LinuxFolderTree(), root, helpers);
        return searchForRaceFiles(testing::GatedFolderTree({}, kListingFromDisk), root, helpers);
    };
}

// Runs `searches` in a child process, after `prepare` has set the child up, and gives the hits each found.
std::vector<std::vector<std::string>> searchedInChild(const std::function<bool()>& prepare,
                                                      const std::vector<Search>& searches) {
    const std::string out = test_support::inChild(prepare, [&] {
        std::string lines;
        for (const Search& search : searches) {
            for (const std::string& hit : search())
                lines += hit + '\n';
            lines += '\n'; // after each search's hits, none of which is empty
        }
        return lines;
    });
    std::vector<std::vector<std::string>> found(1);
    std::size_t start = 0;
    for (std::size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
        if (end == start)
            found.emplace_back();
        else
            found.back().push_back(out.substr(start, end - start));
    }
    if (start != out.size()) ADD_FAILURE() << out; // the child's own account of a failure
    found.pop_back();
    return found;
}

TEST(SearchLinuxTreeTest, PassesOverUnreadableFoldersAndGoesOnWithTheirSiblings) {
    test_support::TempDir dir;
    makeTree(dir, {"a/race.bin", "b/race.bin", "c/locked/race.bin", "c/race.bin", "c/x/race.bin", "d/race.bin"});
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(dir.file("b"), fs::perms::none);
    fs::permissions(dir.file("c/locked"), fs::perms::owner_exec | fs::perms::others_exec); // enterable, not listable

    // As an ordinary user, so that permission bits count even when the tests run as root; the child first checks
    // that the locked folder really is unreadable to it.
    const auto asOrdinaryUser = [locked = dir.file("b")] {
        return test_support::becomeOrdinaryUser() && ::access(locked.c_str(), R_OK) != 0;
    };
    const std::vector<std::string> expected = {dir.file("a/race.bin"), dir.file("c/race.bin"), dir.file("c/x/race.bin"),
                                               dir.file("d/race.bin")};
    for (const std::vector<std::string>& hits :
         searchedInChild(asOrdinaryUser,
                         {searchWith(dir.path(), kNoHelpers, false), searchWith(dir.path(), defaultHelpers(), false),
                          searchWith(dir.path(), kManyHelpers, true)}))
        EXPECT_EQ(hits, expected);
}

// Sets the child's open-file limit.
std::function<bool()> openFileLimit(rlim_t files) {
    return [files] {
        const rlimit limit{files, files};
        return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
    };
}

// A chain of folders, deeper than a path the system takes in one call, with a race.bin at some levels.
class DeepChain {
public:
    DeepChain(const std::string& top, int depth, std::vector<int> hitLevels) : top_(top), depth_(depth) {
        int fd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY);
        for (int level = 0; level < depth; ++level) {
            if (std::find(hitLevels.begin(), hitLevels.end(), level) != hitLevels.end())
                ::close(::openat(fd, "race.bin", O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
            ::mkdirat(fd, kName, 0755);
            const int next = ::openat(fd, kName, O_RDONLY | O_DIRECTORY);
            ::close(fd);
            fd = next;
        }
        ::close(fd);
    }
    // Down to the bottom and back up through "..", one descriptor at a time: the paths are too long to name.
    ~DeepChain() {
        int fd = ::open(top_.c_str(), O_RDONLY | O_DIRECTORY);
        for (int level = 0; level < depth_; ++level) {
            ::unlinkat(fd, "race.bin", 0);
            const int next = ::openat(fd, kName, O_RDONLY | O_DIRECTORY);
            ::close(fd);
            fd = next;
        }
        for (int level = 0; level < depth_; ++level) {
            const int parent = ::openat(fd, "..", O_RDONLY | O_DIRECTORY);
            ::close(fd);
            ::unlinkat(parent, kName, AT_REMOVEDIR);
            fd = parent;
        }
        ::close(fd);
    }

    // The path of the folder at a level (0 is the top).
    std::string folderAt(int level) const {
        std::string path = top_;
        for (int i = 0; i < level; ++i)
            path += std::string("/") + kName;
        return path;
    }

private:
    static constexpr const char* kName = "folder-of-the-chain";

    std::string top_;
    int depth_;
};

TEST(SearchLinuxTreeTest, ReachesFilesBelowTheLongestPathTheSystemTakes) {
    test_support::TempDir dir;
    const DeepChain chain(dir.path(), 250, {1, 249});
    const std::string deepest = chain.folderAt(249) + "/race.bin";
    ASSERT_GT(deepest.size(), std::size_t{PATH_MAX});
    EXPECT_EQ(search(dir.path()), (std::vector<std::string>{chain.folderAt(1) + "/race.bin", deepest}));
}

// The walk holds a bounded number of folders open, so a tree far deeper than the open-file limit is walked
// whole, in the child where the limit is low.
TEST(SearchLinuxTreeTest, WalksATreeDeeperThanTheOpenFileLimit) {
    test_support::TempDir dir;
    const std::vector<int> levels = {0, 300, 1999, 2000, 4999};
    const DeepChain chain(dir.path(), 5000, levels);
    std::vector<std::string> expected;
    for (int level : levels)
        expected.push_back(chain.folderAt(level) + "/race.bin");
    // A chain leaves helpers nothing to claim; a disk's pace would only make the test long.
    for (const std::vector<std::string>& hits :
         searchedInChild(openFileLimit(256),
                         {searchWith(dir.path(), kNoHelpers, false), searchWith(dir.path(), defaultHelpers(), false)}))
        EXPECT_EQ(hits, expected);
}

// The helpers keep within what the process can spare beside the walk, and a folder that the walk cannot open for
// lack of handles is opened once they have let go: under a low open-file limit every hit is found with any helpers,
// on a bushy tree slowed like a disk, so that the helpers run.
TEST(SearchLinuxTreeTest, NoHitIsLostUnderALowOpenFileLimitWithAnyHelpers) {
    test_support::TempDir dir;
    // Three subfolders in each folder, five deep, a race.bin in each.
    std::vector<std::string> folders = {dir.path()};
    for (std::size_t i = 0; i < folders.size(); ++i) {
        test_support::writeFile(folders[i] + "/race.bin", "");
        if (folders[i].size() == dir.path().size() + 2 * 5) continue;
        for (const char* name : {"/a", "/b", "/c"}) {
            folders.push_back(folders[i] + name);
            fs::create_directory(folders.back());
        }
    }
    const std::vector<std::string> alone = searchForRaceFiles(platform::LinuxFolderTree(), dir.path(), kNoHelpers);
    ASSERT_EQ(alone.size(), folders.size());
    std::vector<Search> searches = {searchWith(dir.path(), kNoHelpers, false)};
    for (const SearchHelpers helpers : {testing::kHandOffThreadOnly, SearchHelpers{true, 1}, SearchHelpers{true, 3},
                                        defaultHelpers(), kManyHelpers, SearchHelpers{false, 7}})
        searches.push_back(searchWith(dir.path(), helpers, true));
    for (const rlim_t limit : {32, 64, 128}) {
        SCOPED_TRACE(limit);
        const std::vector<std::vector<std::string>> found = searchedInChild(openFileLimit(limit), searches);
        ASSERT_EQ(found.size(), searches.size());
        for (std::size_t i = 0; i < found.size(); ++i)
            EXPECT_EQ(found[i], alone) << "search " << i;
    }
}

} // namespace
} // namespace finder
