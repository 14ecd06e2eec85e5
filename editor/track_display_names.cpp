#include "track_display_names.h"

#include "platform/files/file_system.h"
#include "platform/files/path_parts.h"

namespace editor {

std::string displayNameFromTrackFile(std::string fileName, std::string_view internalName) {
    const auto dot = fileName.find_last_of('.');
    if (dot != std::string::npos) {
        const std::string extension = fileName.substr(dot);
        fileName.erase(fileName.find(extension), extension.size());
    }
    fileName.erase(0, std::min(fileName.size(), internalName.size() + 4));
    return fileName;
}

std::optional<std::string> findTrackDisplayName(const std::string& installationPath, std::string_view internalName) {
    const auto file =
        platform::findFirstMatch(installationPath + platform::kSeparator + std::string(internalName) + "_AS_*.btr");
    if (!file) return std::nullopt;
    return displayNameFromTrackFile(*file, internalName);
}

} // namespace editor
