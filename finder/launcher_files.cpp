#include "launcher_files.h"

#include "place_paths.h"
#include "platform/errors/errors.h"
#include "system_folders.h"

namespace finder {

std::optional<std::string> readAllOf(std::size_t size, const std::function<std::size_t(char*, std::size_t)>& readSome) {
    // One byte more than the size, to see a file that grows meanwhile: it is not read.
    std::string bytes(size + 1, '\0');
    std::size_t got = 0;
    for (std::size_t n; got < bytes.size() && (n = readSome(bytes.data() + got, bytes.size() - got)) > 0;)
        got += n;
    if (got == bytes.size()) return std::nullopt;
    bytes.resize(got);
    return bytes;
}

namespace {

std::vector<platform::FolderEntry> entriesOf(const std::string& folder, const platform::EntryFilter& keep) {
    try {
        const auto listing = systemFolders()->open(folder);
        if (!listing) return {};
        return listing->list(keep, nullptr);
    } catch (const platform::EInOutError&) {
        // No handle left to list with: the walk after the known places finds what this folder holds.
        return {};
    }
}

} // namespace

std::vector<std::string> launcherFilesIn(const std::string& folder, std::string_view suffix) {
    const auto entries = entriesOf(folder, [&](std::string_view name, platform::EntryKind kind) {
        return (kind == platform::EntryKind::File || kind == platform::EntryKind::Link) && name.ends_with(suffix);
    });
    std::vector<std::string> paths;
    for (const auto& entry : entries) {
        if (paths.size() == kMaxLauncherFilesPerFolder) break;
        paths.push_back(joinPlace(folder, entry.name));
    }
    return paths;
}

std::vector<std::string> subfoldersOf(const std::string& folder) {
    const auto entries = entriesOf(folder, [](std::string_view, platform::EntryKind kind) {
        return kind == platform::EntryKind::Folder || kind == platform::EntryKind::Link;
    });
    std::vector<std::string> names;
    for (const auto& entry : entries)
        names.push_back(entry.name);
    return names;
}

} // namespace finder
