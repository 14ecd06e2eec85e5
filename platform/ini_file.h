#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Reads one value of an INI file by the private-profile rules: at most bufferSize - 1 characters of it, or the
// fallback when the file, section or key is missing.
std::string ReadProfileString(const std::string& path, std::string_view section, std::string_view key,
                              std::string_view fallback, std::size_t bufferSize);

// An accessor bound to a file name; every read and write goes straight to the file, nothing is cached.
// Writes throw EIniFileException("nach <path> kann nicht geschrieben werden") when the file cannot be updated.
class IniFile {
public:
    explicit IniFile(std::string fileName) : fileName_(std::move(fileName)) {}

    const std::string& fileName() const { return fileName_; }

    std::string readString(std::string_view section, std::string_view key, std::string_view fallback) const;
    // Reads the text and converts it: "0x"/"0X" followed by more text is read as "$" hexadecimal, then the
    // integer rules; a missing key, an empty value or text that is not an integer gives the fallback.
    std::int32_t readInteger(std::string_view section, std::string_view key, std::int32_t fallback) const;

    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, std::int32_t value);
    // Removes the key's line; a missing file, section or key leaves everything as it is.
    void deleteKey(std::string_view section, std::string_view key);

private:
    std::string fileName_;
};

} // namespace platform
