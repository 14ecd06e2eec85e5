#include "memory_folder_tree.h"

#include "listing_from_disk.h"
#include "poll.h"

#include "platform/errors/io_error.h"
#include "platform/files/path_parts.h"

#include <algorithm>
#include <thread>

namespace test_support {

using platform::EntryKind;

std::string memoryPath(std::string_view slashed) {
    std::string path(slashed);
    std::replace(path.begin(), path.end(), '/', platform::kSeparator);
    return path;
}

MemoryEntry file(std::string name, platform::DosFlags flags) {
    return {std::move(name), EntryKind::File, flags, false, {}};
}

MemoryEntry folder(std::string name, std::vector<MemoryEntry> entries, platform::DosFlags flags) {
    return {std::move(name), EntryKind::Folder, flags, false, std::move(entries)};
}

MemoryEntry folderLink(std::string name, std::vector<MemoryEntry> entries) {
    return {std::move(name), EntryKind::Link, {}, false, std::move(entries)};
}

MemoryEntry unreadableFolder(std::string name, std::vector<MemoryEntry> entries) {
    return {std::move(name), EntryKind::Folder, {}, true, std::move(entries)};
}

namespace {

// The folder (or folder link) of that name that may be listed.
const MemoryEntry* listableChild(const MemoryEntry& parent, std::string_view name) {
    const auto sub = std::find_if(parent.entries.begin(), parent.entries.end(),
                                  [name](const MemoryEntry& e) { return e.name == name; });
    if (sub == parent.entries.end() || sub->kind == EntryKind::File || sub->unreadable) return nullptr;
    return &*sub;
}

// The path of a folder's entry, the root's without a second separator.
std::string inMemoryPath(const std::string& folder, std::string_view name) {
    std::string path = folder;
    if (!path.ends_with(platform::kSeparator)) path += platform::kSeparator;
    return path += name;
}

} // namespace

class MemoryFolderTree::MemoryFolder final : public Folder {
public:
    MemoryFolder(const MemoryFolderTree& tree, const MemoryEntry& entry, std::string path)
        : tree_(tree), entry_(entry), path_(std::move(path)) {
        std::lock_guard lock(tree_.mutex_);
        ++tree_.openings_[path_];
        tree_.failIfAsked(path_, Step::Opening);
        if (tree_.openAtMost_ && tree_.open_ >= *tree_.openAtMost_)
            throw platform::ioError(platform::kTooManyOpenFiles);
        tree_.mostOpen_ = std::max(tree_.mostOpen_, ++tree_.open_);
    }
    ~MemoryFolder() override {
        std::lock_guard lock(tree_.mutex_);
        --tree_.open_;
    }
    MemoryFolder(const MemoryFolder&) = delete;
    MemoryFolder& operator=(const MemoryFolder&) = delete;

    // One read, after the hold and the time a disk takes; a stop ends the hold with nothing read.
    std::vector<platform::FolderEntry> list(const platform::EntryFilter& keep,
                                            const platform::ListingStop& stop) override {
        {
            std::lock_guard lock(tree_.mutex_);
            ++tree_.listings_[path_];
            tree_.failIfAsked(path_, Step::Listing);
        }
        std::vector<platform::FolderEntry> kept;
        if (const auto hold = tree_.holds_.find(path_); hold != tree_.holds_.end()) {
            const auto stopped = [&stop] { return stop && stop(); };
            if (!comesTrueWithin([&] { return hold->second() || stopped(); }, std::chrono::seconds(10))) {
                std::lock_guard lock(tree_.mutex_);
                tree_.heldInVain_ = true;
            }
            if (stopped()) return kept;
        }
        takeAsLongAs(tree_.eachListing_);
        for (const MemoryEntry& e : entry_.entries)
            if (keep(e.name, e.kind)) kept.push_back({e.name, e.kind});
        return kept;
    }

    platform::DosFlags flags() override { return entry_.flags; }

    std::unique_ptr<Folder> openSubfolder(const std::string& name) const override {
        const MemoryEntry* sub = listableChild(entry_, name);
        if (!sub) return nullptr;
        return std::make_unique<MemoryFolder>(tree_, *sub, inMemoryPath(path_, name));
    }

private:
    const MemoryFolderTree& tree_;
    const MemoryEntry& entry_;
    const std::string path_;
};

MemoryFolderTree::MemoryFolderTree(std::vector<MemoryEntry> top, std::chrono::microseconds eachListing)
    : top_(folder("", std::move(top))), eachListing_(eachListing) {}

std::unique_ptr<platform::FolderTree::Folder> MemoryFolderTree::open(const std::string& path) const {
    if (!path.starts_with(platform::kSeparator)) return nullptr;
    const MemoryEntry* entry = &top_;
    std::string normalized(1, platform::kSeparator);
    for (std::size_t start = 1; entry && start < path.size();) {
        const std::size_t end = std::min(path.find(platform::kSeparator, start), path.size());
        const std::string_view name = std::string_view(path).substr(start, end - start);
        entry = listableChild(*entry, name);
        normalized = inMemoryPath(normalized, name);
        start = end + 1;
    }
    if (!entry) return nullptr;
    return std::make_unique<MemoryFolder>(*this, *entry, normalized);
}

std::optional<std::size_t> MemoryFolderTree::foldersLeftToOpen() const {
    std::lock_guard lock(mutex_);
    if (!openAtMost_) return std::nullopt;
    return static_cast<std::size_t>(std::max(*openAtMost_ - open_, 0));
}

void MemoryFolderTree::openAtMost(int folders) {
    openAtMost_ = folders;
}

void MemoryFolderTree::failOnce(const std::string& path, Step step, std::exception_ptr error) {
    failures_[{path, step}] = std::move(error);
}

void MemoryFolderTree::failIfAsked(const std::string& path, Step step) const {
    const auto failure = failures_.find({path, step});
    if (failure == failures_.end()) return;
    const std::exception_ptr error = failure->second;
    failures_.erase(failure);
    std::rethrow_exception(error);
}

void MemoryFolderTree::holdListing(const std::string& path, std::function<bool()> until) {
    holds_[path] = std::move(until);
}

bool MemoryFolderTree::heldInVain() const {
    std::lock_guard lock(mutex_);
    return heldInVain_;
}

int MemoryFolderTree::openings(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto it = openings_.find(path);
    return it == openings_.end() ? 0 : it->second;
}

int MemoryFolderTree::listings(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto it = listings_.find(path);
    return it == listings_.end() ? 0 : it->second;
}

int MemoryFolderTree::mostOpenAtOnce() const {
    std::lock_guard lock(mutex_);
    return mostOpen_;
}

} // namespace test_support
