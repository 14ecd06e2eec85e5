#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Reads one value of an INI file by the private-profile rules: at most bufferSize - 1 characters of it, or the
// fallback when the file, section or key is missing.
std::string readProfileString(const std::string& path, std::string_view section, std::string_view key,
                              std::string_view fallback, std::size_t bufferSize);

// An accessor bound to a file name; every read and write goes straight to the file, nothing is cached.
// Writes throw EIniFileException("nach <path> kann nicht geschrieben werden") when the file cannot be updated
// or the value holds a line break (it would become lines of its own); the file then stays as it was. A write that
// changes nothing leaves the file untouched; every other write replaces it whole, so it is never left torn.
class IniFile {
public:
    explicit IniFile(std::string fileName) : fileName_(std::move(fileName)) {}

    const std::string& fileName() const { return fileName_; }

    std::string readString(std::string_view section, std::string_view key, std::string_view fallback) const;
    // Reads the text and converts it: "0x"/"0X" followed by more text is read as "$" hexadecimal, then the
    // integer rules; a missing key, an empty value or text that is not an integer gives the fallback.
    std::int32_t readInteger(std::string_view section, std::string_view key, std::int32_t fallback) const;
    // The key names of the section, in file order and spelled as the file has them; none when it is missing.
    std::vector<std::string> readSectionKeys(std::string_view section) const;

    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, std::int32_t value);
    // Removes the key's line; a missing file, section or key leaves everything as it is.
    void deleteKey(std::string_view section, std::string_view key);

private:
    std::string fileName_;
};

} // namespace platform
