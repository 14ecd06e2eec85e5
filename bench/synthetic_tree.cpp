#include "synthetic_tree.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace bench {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFolderWords[] = {"Games", "data", "Program Files", "cache", "Save",  "textures", "Common",
                                        "lib",   "src",  "Documents",     "music", "Steam", "x86_64",   "assets"};
constexpr const char* kFileExtensions[] = {".dat", ".pak", ".txt", ".dll", ".so", ".png", ".bin", ".h", ".ogg"};

} // namespace

SyntheticTree::SyntheticTree(long entries) {
    std::string pattern = (fs::temp_directory_path() / "kestrel-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    root_ = pattern;

    // Breadth first, so that the tree is as deep in its last branch as in its first.
    std::mt19937 random(20240601);
    std::deque<std::string> waiting{root_};
    long serial = 0;
    while (entries_ < entries && !waiting.empty()) {
        const std::string folder = waiting.front();
        waiting.pop_front();
        const auto files = random() % 25;
        const auto subfolders = 1 + random() % 6;
        for (unsigned i = 0; i < files; ++i)
            makeFile(folder + "/file-" + std::to_string(++serial) + kFileExtensions[random() % 9]);
        for (unsigned i = 0; i < subfolders; ++i) {
            waiting.push_back(folder + "/" + kFolderWords[random() % 14] + " " + std::to_string(++serial));
            makeFolder(waiting.back());
        }
    }
    plant();
    std::sort(raceFiles_.begin(), raceFiles_.end());
}

SyntheticTree::~SyntheticTree() {
    std::error_code ec;
    fs::permissions(root_ + "/locked", fs::perms::owner_all, ec);
    fs::remove_all(root_, ec);
}

void SyntheticTree::makeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0755) != 0) throw std::runtime_error("cannot make " + path);
    allFolders_.push_back(path);
    ++folders_;
    ++entries_;
}

void SyntheticTree::makeFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot make " + path);
    ::close(fd);
    ++entries_;
}

void SyntheticTree::plant() {
    const char* names[] = {"race.bin", "RACE.BIN", "Race.Bin"};
    for (std::size_t i = 0; i < 6; ++i) {
        const std::string& folder = allFolders_[(i * 2 + 1) * allFolders_.size() / 13];
        raceFiles_.push_back(folder + "/" + names[i % 3]);
        makeFile(raceFiles_.back());
    }
    makeFolder(root_ + "/.wine");
    makeFolder(root_ + "/.wine/dosdevices");
    for (const char* folder : {"/.wine/drive_c", "/.wine/drive_c/Games", "/.wine/drive_c/Games/Kestrel"})
        makeFolder(root_ + folder);
    raceFiles_.push_back(root_ + "/.wine/drive_c/Games/Kestrel/race.bin");
    makeFile(raceFiles_.back());
    fs::create_directory_symlink("/", root_ + "/.wine/dosdevices/z:");
    fs::create_directory_symlink("../drive_c", root_ + "/.wine/dosdevices/c:");
    fs::create_directory_symlink("..", allFolders_[allFolders_.size() / 2] + "/loop");
    entries_ += 3;

    // Root reads it anyway; for anyone else both searches pass it over.
    makeFolder(root_ + "/locked");
    makeFile(root_ + "/locked/race.bin");
    if (::geteuid() == 0) raceFiles_.push_back(root_ + "/locked/race.bin");
    fs::permissions(root_ + "/locked", fs::perms::none);
}

} // namespace bench
