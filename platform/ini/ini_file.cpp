#include "platform/ini/ini_file.h"

#include "platform/errors/errors.h"
#include "platform/ini/ini_storage.h"
#include "platform/text/integer_text.h"

namespace platform {
namespace {

// The size of the buffer through which the accessor reads a text value.
constexpr std::size_t kReadBufferSize = 2048;

std::optional<IniDocument> storedDocument(const std::string& path) {
    std::string bytes;
    if (readStoredText(path, bytes) != StoredText::Read) return std::nullopt;
    return IniDocument(std::move(bytes));
}

std::string clipped(std::string_view text, std::size_t bufferSize) {
    if (bufferSize == 0) return {};
    return std::string(text.substr(0, bufferSize - 1));
}

std::int32_t integerFromText(std::optional<std::string> text, std::int32_t fallback) {
    if (!text || text->empty()) return fallback;
    if (text->size() > 2 && (*text)[0] == '0' && ((*text)[1] == 'x' || (*text)[1] == 'X'))
        *text = "$" + text->substr(2);
    return strToIntDef(*text, fallback);
}

} // namespace

void throwIniWriteError(const std::string& path) {
    throw EIniFileException("nach " + path + " kann nicht geschrieben werden");
}

std::vector<std::optional<std::string>> readProfileStrings(const std::string& path, std::span<const IniKey> keys,
                                                           std::size_t bufferSize) {
    std::vector<std::optional<std::string>> result(keys.size());
    if (const auto document = storedDocument(path)) {
        const auto found = document->values(keys);
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (found[i]) result[i] = clipped(*found[i], bufferSize);
    }
    return result;
}

std::string readProfileString(const std::string& path, std::string_view section, std::string_view key,
                              std::string_view fallback, std::size_t bufferSize) {
    const IniKey request[] = {{section, key}};
    auto found = readProfileStrings(path, request, bufferSize).front();
    return found ? std::move(*found) : clipped(fallback, bufferSize);
}

std::string IniFile::readString(std::string_view section, std::string_view key, std::string_view fallback) const {
    return readProfileString(fileName_, section, key, fallback, kReadBufferSize);
}

std::int32_t IniFile::readInteger(std::string_view section, std::string_view key, std::int32_t fallback) const {
    const IniKey request[] = {{section, key}};
    return integerFromText(readProfileStrings(fileName_, request, kReadBufferSize).front(), fallback);
}

std::vector<std::int32_t> IniFile::readIntegers(std::span<const IniKey> keys,
                                                std::span<const std::int32_t> fallbacks) const {
    auto texts = readProfileStrings(fileName_, keys, kReadBufferSize);
    std::vector<std::int32_t> values;
    for (std::size_t i = 0; i < keys.size(); ++i)
        values.push_back(integerFromText(std::move(texts[i]), fallbacks[i]));
    return values;
}

void IniFile::update(const std::function<void(IniDocument&)>& edit) {
    std::string bytes;
    // Writing over a file that could not be read would lose every other key it holds.
    if (readStoredText(fileName_, bytes) == StoredText::Unreadable) throwIniWriteError(fileName_);
    IniDocument document(std::move(bytes), newFileLineEnd());
    try {
        edit(document);
    } catch (const UnstorableValue&) {
        throwIniWriteError(fileName_);
    }
    if (document.modified()) replaceStoredText(fileName_, document.fileBytes());
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    update([&](IniDocument& document) { document.setValue(section, key, value); });
}

void IniFile::writeInteger(std::string_view section, std::string_view key, std::int32_t value) {
    writeString(section, key, std::to_string(value));
}

} // namespace platform
