#include "registry_location.h"

#include "platform/text/wide_text_windows.h"

#include <cstdlib>

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX 1
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

namespace shared {
namespace {

std::optional<std::string> roamingAppData() {
    PWSTR folder = nullptr;
    const bool found = ::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder) == S_OK;
    std::optional<std::string> result;
    if (found) result = platform::utf8Text(folder);
    ::CoTaskMemFree(folder);
    return result;
}

} // namespace

std::optional<std::string> processEnvironment(const std::string& name) {
    if (name == kRoamingAppData) return roamingAppData();
    if (const wchar_t* v = ::_wgetenv(platform::wideText(name).c_str())) return platform::utf8Text(v);
    return std::nullopt;
}

std::string registryFolder(const Environment& env) {
    return env(kRoamingAppData).value_or("") + "\\Kestrel";
}

std::string registryPath(const Environment& env) {
    return registryFolder(env) + "\\" + kRegistryFileName;
}

} // namespace shared
