#include "search_folder.h"

#include "read_ahead.h"

#include "platform/files/path_parts.h"
#include "platform/text/name_order.h"

#include <algorithm>
#include <deque>
#include <thread>
#include <vector>

namespace finder {
namespace {

using platform::EntryKind;
using platform::FolderEntry;
using Folder = platform::FolderTree::Folder;
using Reading = ReadAhead::Reading;

// Levels of the walk that keep their folder open. Deeper than this, a level lets go of its folder while the walk
// is below it and takes it back through ".." of the subfolder it comes back from: the walk then holds a bounded
// number of folders open however deep the tree is, whatever the process's limit.
constexpr std::size_t kOpenLevelsKept = 32;
// Readings ahead of the walk, each perhaps holding a folder open until the walk gets there: at most in all, and per
// folder a few per reader. The walk queues more only while few per reader are not yet listed: they keep the disk
// busy; more would only be read further from where the walk is. And the levels, from the deepest up, that the walk
// reads ahead.
constexpr std::size_t kAheadAtMost = 64;
constexpr std::size_t kPerFolderPerReader = 2;
constexpr std::size_t kUnfinishedPerReader = 2;
constexpr std::size_t kLevelsReadAhead = 16;

// One level of the walk: an open folder and the subfolders of it still to be walked, the first of them perhaps
// being read already.
struct Level {
    std::shared_ptr<Folder> folder;
    std::vector<std::string> subfolders;
    std::size_t next = 0;
    std::deque<std::shared_ptr<Reading>> ahead; // of subfolders[next] on
    std::size_t baseLength = 0;                 // of the walk's path while it is inside this folder, "/" included
    bool letGo = false;
};

// Depth first, with the levels on a stack of its own rather than the call stack, and one path text that grows and
// shrinks with the depth: time and memory stay linear in the depth of the tree.
class Walk {
public:
    Walk(const std::string& fileName, SearchTarget& hits, bool recurse, int readers)
        : fileName_(fileName), hits_(hits), recurse_(recurse), perLevel_(limits(readers).perFolder),
          readAhead_(readers, limits(readers), keep(), mayEnter) {}

    void run(std::shared_ptr<Folder> root, std::string base) {
        path_ = std::move(base);
        std::vector<FolderEntry> top = root->list(keep());
        searched(std::move(root), std::move(top), {});
        while (!levels_.empty()) {
            Level& level = levels_.back();
            if (level.next == level.subfolders.size()) {
                climb();
                continue;
            }
            if (hits_.stopRequested()) return;
            std::shared_ptr<Reading> reading;
            if (level.ahead.empty()) {
                reading = ReadAhead::here(level.folder, level.subfolders[level.next]);
            } else {
                reading = std::move(level.ahead.front());
                level.ahead.pop_front();
            }
            const std::string& name = level.subfolders[level.next++];
            if (readAhead_.opened(*reading)) {
                path_.resize(level.baseLength);
                path_ += name;
                hits_.enteringFolder(path_);
                path_ += platform::kSeparator;
                std::vector<FolderEntry> entries = readAhead_.entries(*reading);
                searched(readAhead_.folder(*reading), std::move(entries), readAhead_.subfolders(*reading));
            }
            readFurtherAhead();
        }
    }

private:
    // The folder at the current path, listed: its hits are reported at once, its subfolders make a level, whose
    // first ones may be read ahead already.
    void searched(std::shared_ptr<Folder> folder, std::vector<FolderEntry> entries,
                  std::deque<std::shared_ptr<Reading>> ahead) {
        Level level{nullptr, {}, 0, std::move(ahead), path_.size()};
        for (auto& entry : entries) {
            if (entry.kind == EntryKind::Folder)
                level.subfolders.push_back(std::move(entry.name));
            else
                hits_.addHit(path_ + entry.name);
        }
        if (level.subfolders.empty()) return;
        level.folder = std::move(folder);
        if (openLevels_ >= kOpenLevelsKept) {
            // Not while readings of its subfolders are under way: they open them from it.
            Level& parent = levels_.back();
            if (!parent.letGo && parent.ahead.empty()) {
                parent.folder->letGo();
                parent.letGo = true;
                --openLevels_;
            }
        }
        ++openLevels_;
        levels_.push_back(std::move(level));
    }

    void climb() {
        const Level done = std::move(levels_.back());
        levels_.pop_back();
        if (!done.letGo) --openLevels_;
        if (levels_.empty() || !levels_.back().letGo) return;
        Level& parent = levels_.back();
        if (parent.folder->takeBack(*done.folder)) {
            parent.letGo = false;
            ++openLevels_;
        } else {
            parent.next = parent.subfolders.size(); // moved away meanwhile: its part of the walk ends
        }
    }

    // Hands the readers the subfolders the walk reaches next: those of the deepest levels first.
    void readFurtherAhead() {
        std::size_t levelsSeen = 0;
        for (auto level = levels_.rbegin(); level != levels_.rend() && readAhead_.mayQueue(); ++level) {
            if (level->letGo || ++levelsSeen > kLevelsReadAhead) return;
            while (readAhead_.mayQueue() && level->ahead.size() < perLevel_ &&
                   level->next + level->ahead.size() < level->subfolders.size()) {
                level->ahead.push_back(
                    readAhead_.queue(level->folder, level->subfolders[level->next + level->ahead.size()]));
            }
        }
    }

    static ReadAhead::Limits limits(int readers) {
        const auto n = static_cast<std::size_t>(readers);
        return {kAheadAtMost, kPerFolderPerReader * n, kUnfinishedPerReader * n};
    }

    // The whole rule of what a listing yields: plain files of the name are hits, hidden or not; folders are walked
    // (a folder named like the file too); links are never followed, and pipes, devices and sockets are no game
    // data, so they are neither.
    platform::EntryFilter keep() const {
        return [this](std::string_view name, EntryKind kind) { return wanted(name, kind); };
    }
    bool wanted(std::string_view name, EntryKind kind) const {
        switch (kind) {
        case EntryKind::File:
            return platform::matchesPattern(name, fileName_);
        case EntryKind::Folder:
            return recurse_;
        case EntryKind::Link:
        case EntryKind::Other:
            break;
        }
        return false;
    }
    static bool mayEnter(const platform::DosFlags& flags) { return !flags.hidden && !flags.system; }

    const std::string& fileName_;
    SearchTarget& hits_;
    const bool recurse_;
    const std::size_t perLevel_;
    std::string path_;
    std::deque<Level> levels_; // which never moves a level, so the walk may hold one while it adds the next
    std::size_t openLevels_ = 0;
    // Last, so that the readers, which ask the walk what listings keep, end before anything else of it goes.
    ReadAhead readAhead_;
};

} // namespace

int defaultReaders() {
    // A reader that has no core of its own takes time from the walk: warm, every reader beyond the free cores made
    // the search slower.
    constexpr int kReadersAtMost = 4;
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, kReadersAtMost);
}

void SearchFolder(const platform::FolderTree& tree, const std::string& folder, const std::string& fileName,
                  SearchTarget& hits, bool recurse, int readers) {
    std::string base = folder.empty() || folder.back() == platform::kSeparator ? folder : folder + platform::kSeparator;
    hits.enteringFolder(folder);
    if (auto root = tree.open(folder))
        Walk(fileName, hits, recurse, recurse ? readers : 0).run(std::move(root), std::move(base));
}

} // namespace finder
