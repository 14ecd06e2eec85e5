#pragma once

#include <string>
#include <vector>

namespace bench {

// A folder tree of at least the given number of entries under a fresh temporary folder, shaped like a disk with
// games on it: a few race.bin in any letter case, a Wine prefix whose drive link points back at "/", a link
// loop and a folder without permissions. Removed with everything in it when the object goes.
class SyntheticTree {
public:
    explicit SyntheticTree(long entries);
    ~SyntheticTree();
    SyntheticTree(const SyntheticTree&) = delete;
    SyntheticTree& operator=(const SyntheticTree&) = delete;

    const std::string& root() const { return root_; }
    long entries() const { return entries_; }
    long folders() const { return folders_; }
    // The race files planted in the tree, sorted.
    const std::vector<std::string>& raceFiles() const { return raceFiles_; }

private:
    void makeFolder(const std::string& path);
    void makeFile(const std::string& path);
    void plant();

    std::string root_;
    long entries_ = 0;
    long folders_ = 0;
    std::vector<std::string> allFolders_;
    std::vector<std::string> raceFiles_;
};

} // namespace bench
