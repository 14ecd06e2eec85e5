#include "recording_target.h"
#include "test_support/temp_dir.h"

#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace finder {
namespace {

namespace fs = std::filesystem;
using finder::testing::RecordingTarget;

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

std::vector<std::string> search(const std::string& root) {
    const platform::LinuxFolderTree tree;
    RecordingTarget target;
    SearchFolder(tree, root, "race.bin", target, true);
    return target.hits;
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
    fs::permissions(dir.file("race.bin"), fs::perms::none); // a file is never opened, so access does not matter

    EXPECT_EQ(search(dir.path()), (std::vector<std::string>{dir.file("RACE.BIN"), dir.file("race.bin"),
                                                            dir.file(".wine/drive_c/Games/Kestrel/RACE.BIN"),
                                                            dir.file("Games/race.bin/race.bin")}));
}

// Runs the walk in a child process as the user nobody, so that permission bits count even when the tests run
// as root; the child first checks that the locked folder really is unreadable to it.
std::vector<std::string> searchAsNobody(const std::string& root, const std::string& locked) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        const gid_t nobody = 65534;
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            ::_exit(2);
        if (::access(locked.c_str(), R_OK) == 0) ::_exit(3);
        std::string out;
        for (const std::string& hit : search(root))
            out += hit + '\n';
        ::_exit(::write(pipeFds[1], out.data(), out.size()) == static_cast<ssize_t>(out.size()) ? 0 : 4);
    }
    ::close(pipeFds[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;

    std::vector<std::string> hits;
    for (std::size_t start = 0, end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
        hits.push_back(out.substr(start, end - start));
    return hits;
}

TEST(SearchLinuxTreeTest, PassesOverUnreadableFoldersAndGoesOnWithTheirSiblings) {
    test_support::TempDir dir;
    makeTree(dir, {"a/race.bin", "b/race.bin", "c/locked/race.bin", "c/race.bin", "c/x/race.bin", "d/race.bin"});
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(dir.file("b"), fs::perms::none);
    fs::permissions(dir.file("c/locked"), fs::perms::owner_exec | fs::perms::others_exec); // enterable, not listable

    EXPECT_EQ(searchAsNobody(dir.path(), dir.file("b")),
              (std::vector<std::string>{dir.file("a/race.bin"), dir.file("c/race.bin"), dir.file("c/x/race.bin"),
                                        dir.file("d/race.bin")}));
}

// A chain of folders whose full path is longer than the system lets a single call take.
class DeepChain {
public:
    static constexpr int kDepth = 250;

    explicit DeepChain(const std::string& top) : top_(top) {
        int fd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY);
        for (int level = 0; level < kDepth; ++level) {
            if (level == 1 || level == kDepth - 1)
                ::close(::openat(fd, "race.bin", O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
            ::mkdirat(fd, kName, 0755);
            const int next = ::openat(fd, kName, O_RDONLY | O_DIRECTORY);
            ::close(fd);
            fd = next;
        }
        ::close(fd);
    }
    ~DeepChain() { removeInside(::open(top_.c_str(), O_RDONLY | O_DIRECTORY)); }

    // The path of the folder at a level (0 is the top).
    std::string folderAt(int level) const {
        std::string path = top_;
        for (int i = 0; i < level; ++i)
            path += std::string("/") + kName;
        return path;
    }

private:
    static constexpr const char* kName = "folder-of-the-chain";

    // Removes what a folder holds, through descriptors, as its path may be too long to name; closes the folder.
    static void removeInside(int fd) {
        DIR* folder = ::fdopendir(fd);
        if (!folder) return;
        while (const dirent* e = ::readdir(folder)) {
            const std::string_view name = e->d_name;
            if (name == "." || name == "..") continue;
            if (e->d_type == DT_DIR) {
                removeInside(::openat(fd, e->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW));
                ::unlinkat(fd, e->d_name, AT_REMOVEDIR);
            } else {
                ::unlinkat(fd, e->d_name, 0);
            }
        }
        ::closedir(folder);
    }

    std::string top_;
};

TEST(SearchLinuxTreeTest, ReachesFilesBelowTheLongestPathTheSystemTakes) {
    test_support::TempDir dir;
    const DeepChain chain(dir.path());
    const std::string deepest = chain.folderAt(DeepChain::kDepth - 1) + "/race.bin";
    ASSERT_GT(deepest.size(), std::size_t{PATH_MAX});
    EXPECT_EQ(search(dir.path()), (std::vector<std::string>{chain.folderAt(1) + "/race.bin", deepest}));
}

} // namespace
} // namespace finder
