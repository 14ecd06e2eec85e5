#pragma once

#include "platform/ini/ini_document.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Reads values of an INI file by the private-profile rules: at most bufferSize - 1 characters of each, or nothing
// when the file, section or key is missing. The keys are read together, in one pass over the file.
std::vector<std::optional<std::string>> readProfileStrings(const std::string& path, std::span<const IniKey> keys,
                                                           std::size_t bufferSize);
// One value, or the fallback.
std::string readProfileString(const std::string& path, std::string_view section, std::string_view key,
                              std::string_view fallback, std::size_t bufferSize);

// An accessor bound to a file name; every read and write goes straight to the file, nothing is cached.
// Writes throw EIniFileException("nach <path> kann nicht geschrieben werden") when the file cannot be updated
// or a value cannot be stored as one line (a line break would make lines of its own); the file then stays as it
// was. A write that changes nothing leaves the file untouched; every other write replaces it whole, so that it is
// never seen torn.
class IniFile {
public:
    explicit IniFile(std::string fileName) : fileName_(std::move(fileName)) {}

    const std::string& fileName() const { return fileName_; }

    std::string readString(std::string_view section, std::string_view key, std::string_view fallback) const;
    // Reads the text and converts it: "0x"/"0X" followed by more text is read as "$" hexadecimal, then the
    // integer rules; a missing key, an empty value or text that is not an integer gives the fallback.
    std::int32_t readInteger(std::string_view section, std::string_view key, std::int32_t fallback) const;
    // Several integers, as readInteger gives them, from one reading of the file.
    std::vector<std::int32_t> readIntegers(std::span<const IniKey> keys, std::span<const std::int32_t> fallbacks) const;

    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, std::int32_t value);

    // Several changes in one update: the file is read once, `edit` changes its contents, and the result replaces
    // the file once, as a whole. Every change reaches the file or none does. A missing file is edited as an empty
    // one and created only when the edit changed something.
    void update(const std::function<void(IniDocument&)>& edit);

private:
    std::string fileName_;
};

} // namespace platform
