#include "registry_values_windows.h"

#include "platform/text/wide_text_windows.h"

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX 1
#include <windows.h>

namespace finder {
namespace {

// A value this long names no folder.
constexpr DWORD kMaxTextBytes = 64 * 1024;

class OpenKey {
public:
    OpenKey(RegistryHive hive, const std::string& key, RegistryView view) {
        const REGSAM access = KEY_READ | (view == RegistryView::Bits32 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY);
        if (::RegOpenKeyExW(hive == RegistryHive::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE,
                            platform::wideText(key).c_str(), 0, access, &key_) != ERROR_SUCCESS)
            key_ = nullptr;
    }
    ~OpenKey() {
        if (key_) ::RegCloseKey(key_);
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;

    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

} // namespace

std::optional<std::string> registryText(RegistryHive hive, const std::string& key, const std::string& value,
                                        RegistryView view) {
    const OpenKey open(hive, key, view);
    if (!open.get()) return std::nullopt;
    const std::wstring name = platform::wideText(value);
    DWORD bytes = 0;
    // The size asked first may grow before the read: asked again then.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (::RegGetValueW(open.get(), nullptr, name.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &bytes) !=
                ERROR_SUCCESS ||
            bytes > kMaxTextBytes)
            return std::nullopt;
        std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
        const LONG read =
            ::RegGetValueW(open.get(), nullptr, name.c_str(), RRF_RT_REG_SZ, nullptr, text.data(), &bytes);
        if (read == ERROR_MORE_DATA) continue;
        if (read != ERROR_SUCCESS) return std::nullopt;
        // The size counts the terminating NUL.
        text.resize(bytes / sizeof(wchar_t));
        while (!text.empty() && text.back() == L'\0')
            text.pop_back();
        return platform::utf8Text(text);
    }
    return std::nullopt;
}

std::vector<std::string> registrySubkeys(RegistryHive hive, const std::string& key, RegistryView view) {
    std::vector<std::string> names;
    const OpenKey open(hive, key, view);
    if (!open.get()) return names;
    // A key name has at most 255 characters.
    wchar_t name[256];
    for (DWORD index = 0;; ++index) {
        DWORD length = 256;
        const LONG result = ::RegEnumKeyExW(open.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (result == ERROR_MORE_DATA) continue;
        if (result != ERROR_SUCCESS) break;
        names.push_back(platform::utf8Text(std::wstring_view(name, length)));
    }
    return names;
}

} // namespace finder
