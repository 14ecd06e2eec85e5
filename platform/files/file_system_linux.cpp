#include "platform/files/file_system.h"

#include "platform/files/path_parts.h"
#include "platform/text/name_order.h"

#include <cstdlib>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace platform {

bool fileExists(const std::string& path) {
    struct stat st = {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool folderExists(const std::string& path) {
    struct stat st = {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::string> resolvedFolder(const std::string& path) {
    const std::unique_ptr<char, void (*)(void*)> resolved(::realpath(path.c_str(), nullptr), std::free);
    if (!resolved || !folderExists(resolved.get())) return std::nullopt;
    return std::string(resolved.get());
}

std::optional<std::string> findFirstMatch(const std::string& pattern) {
    const auto slash = pattern.find_last_of('/');
    const std::string folder = folderOf(pattern);
    const std::string namePattern = slash == std::string::npos ? pattern : pattern.substr(slash + 1);

    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) return std::nullopt;
    std::optional<std::string> first;
    while (const dirent* e = ::readdir(dir.get())) {
        const std::string_view name = e->d_name;
        if (name == "." || name == "..") continue;
        if (matchesPattern(name, namePattern) && (!first || nameLess(name, *first))) first = std::string(name);
    }
    return first;
}

} // namespace platform
