#include "registry_saving.h"

#include "platform/errors/errors.h"
#include "platform/ini/ini_file.h"
#include "platform/ini/ini_storage.h"
#include "platform/text/name_order.h"
#include "shared/registry_location.h"

#include <charconv>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

namespace finder {
namespace {

// A key of the list beyond its first `count` entries: "Data" and a number above count, written as the list's
// keys are (decimal, no leading zero). The reader compares key names without regard to case, and so does this.
bool isDataKeyBeyond(std::string_view key, std::size_t count) {
    constexpr std::string_view prefix = "Data";
    if (key.size() <= prefix.size() || !platform::sameNameIgnoringCase(key.substr(0, prefix.size()), prefix))
        return false;
    const std::string_view digits = key.substr(prefix.size());
    if (digits.front() == '0') return false;
    unsigned long long number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (end != digits.data() + digits.size()) return false;
    return error == std::errc::result_out_of_range || number > count;
}

void createFolderOf(const platform::IniFile& registry) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(registry.fileName()).parent_path(), error);
    if (error) platform::throwIniWriteError(registry.fileName());
}

} // namespace

void saveInstallations(platform::IniFile& registry, const std::vector<std::string>& installations) {
    if (!installations.empty()) createFolderOf(registry);
    registry.update([&](platform::IniDocument& document) {
        std::vector<std::pair<std::string, std::string>> keys;
        for (const std::string& folder : installations) {
            if (!document.canStore(folder))
                throw platform::Exception("\"" + folder + "\" cannot be stored in " + registry.fileName() +
                                          ". Remove it from the list and save again.");
            keys.emplace_back(shared::dataKey(static_cast<int>(keys.size() + 1)), folder);
        }
        document.setValues(shared::kPathsSection, keys);
        document.removeKeys(shared::kPathsSection,
                            [&](std::string_view key) { return isDataKeyBeyond(key, installations.size()); });
    });
}

} // namespace finder
