#include "steam_libraries.h"

#include "keyvalues_text.h"
#include "launcher_files.h"
#include "place_paths.h"
#include "platform/text/name_order.h"

#include <algorithm>
#include <set>

namespace finder {
namespace {

bool isNumber(std::string_view key) {
    return !key.empty() && std::ranges::all_of(key, [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::vector<std::string> libraryFoldersIn(std::string_view vdfText) {
    std::vector<std::string> folders;
    for (const auto& top : readKeyValues(vdfText)) {
        if (!platform::sameNameIgnoringCase(top.key, "libraryfolders")) continue;
        for (const auto& library : top.block) {
            if (!isNumber(library.key)) continue;
            if (!library.isBlock) folders.push_back(library.value);
            for (const auto& field : library.block)
                if (!field.isBlock && platform::sameNameIgnoringCase(field.key, "path")) folders.push_back(field.value);
        }
    }
    return folders;
}

std::vector<std::string> steamLibraries(const std::string& steamFolder, const std::string& home) {
    std::vector<std::string> libraries{steamFolder};
    std::set<std::string> named{steamFolder};
    for (const char* file : {"steamapps/libraryfolders.vdf", "config/libraryfolders.vdf"}) {
        const auto text = readLauncherFile(joinPlace(steamFolder, file));
        if (!text) continue;
        for (const auto& folder : libraryFoldersIn(*text)) {
            const auto library = absolutePlace(folder, home);
            if (libraries.size() == kMaxSteamLibraries) return libraries;
            if (library && named.insert(*library).second) libraries.push_back(*library);
        }
    }
    return libraries;
}

} // namespace finder
