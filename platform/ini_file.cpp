/*
 * Carries out each read or write as a full pass over the file: load the bytes, parse them into an
 * IniDocument, then query or change it. Changed text goes back whole through replaceStoredText.
 * Reads treat a missing and an unreadable file alike, but writeString must tell them apart,
 * because it creates the first and refuses the second.
 */
#include "ini_file.h"

#include "errors.h"
#include "ini_document.h"
#include "ini_storage.h"
#include "integer_text.h"

#include <optional>

namespace platform {
namespace {

// The size of the buffer through which the accessor reads a text value.
constexpr std::size_t kReadBufferSize = 2048;

std::optional<IniDocument> storedDocument(const std::string& path) {
    std::string bytes;
    if (readStoredText(path, bytes) != StoredText::Read) return std::nullopt;
    return IniDocument(std::move(bytes));
}

std::string clipped(std::string text, std::size_t bufferSize) {
    // The size counts a terminator, so 2048 leaves 2047 characters; zero is handled first because
    // bufferSize - 1 would wrap around.
    if (bufferSize == 0) return {};
    if (text.size() > bufferSize - 1) text.resize(bufferSize - 1);
    return text;
}

} // namespace

// The storage code throws through this function too, so that all write failures carry the same
// message.
void throwIniWriteError(const std::string& path) {
    throw EIniFileException("nach " + path + " kann nicht geschrieben werden");
}

std::string readProfileString(const std::string& path, std::string_view section, std::string_view key,
                              std::string_view fallback, std::size_t bufferSize) {
    std::optional<std::string> found;
    if (const auto document = storedDocument(path)) found = document->value(section, key);
    // A key with an empty value counts as found and gives "", not the fallback. The fallback is
    // clipped like a stored value.
    return clipped(found ? std::move(*found) : std::string(fallback), bufferSize);
}

std::string IniFile::readString(std::string_view section, std::string_view key, std::string_view fallback) const {
    return readProfileString(fileName_, section, key, fallback, kReadBufferSize);
}

std::int32_t IniFile::readInteger(std::string_view section, std::string_view key, std::int32_t fallback) const {
    // The empty fallback makes a missing key look like an empty value, so one check covers both.
    std::string text = readString(section, key, "");
    if (text.empty()) return fallback;
    // "0x1F" becomes "$1F"; a bare "0x" is passed on unchanged.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text = "$" + text.substr(2);
    return strToIntDef(text, fallback);
}

std::vector<std::string> IniFile::readSectionKeys(std::string_view section) const {
    const auto document = storedDocument(fileName_);
    return document ? document->keys(section) : std::vector<std::string>{};
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    if (value.find_first_of("\r\n") != std::string_view::npos) throwIniWriteError(fileName_);
    std::string bytes;
    switch (readStoredText(fileName_, bytes)) {
    case StoredText::Missing:
        replaceStoredText(fileName_, IniDocument::newFileText(section, key, value));
        return;
    // This case has no break and depends on the throw: a return from it would run on into Read
    // with no usable bytes.
    case StoredText::Unreadable:
        // Writing blind would lose every other key the file holds.
        throwIniWriteError(fileName_);
    case StoredText::Read:
        break;
    }
    IniDocument document(std::move(bytes));
    if (document.setValue(section, key, value)) replaceStoredText(fileName_, document.text());
}

void IniFile::writeInteger(std::string_view section, std::string_view key, std::int32_t value) {
    writeString(section, key, std::to_string(value));
}

void IniFile::deleteKey(std::string_view section, std::string_view key) {
    std::string bytes;
    // Unlike writeString, an unreadable file is passed over in silence here; an exception can
    // still come from replaceStoredText.
    if (readStoredText(fileName_, bytes) != StoredText::Read) return;
    IniDocument document(std::move(bytes));
    if (document.removeKey(section, key)) replaceStoredText(fileName_, document.text());
}

} // namespace platform
