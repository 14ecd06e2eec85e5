#include "race_data_file.h"

#include "platform/errors/errors.h"
#include "platform/files/file_system.h"
#include "platform/files/path_parts.h"
#include "platform/files/random_access_file.h"

#include <array>
#include <memory>

namespace editor::race_data_file {
namespace {

// The order in which the records are visited, by screen row: Bemidji, Dundas, Ridge Valley, Castlegreen, Dayton,
// Rock Island, Sunset Mesa, Silverdale. It decides which counts a short file still delivers before it fails.
constexpr std::array<int, kTrackCount> kAccessOrder = {1, 4, 5, 2, 3, 6, 8, 7};

using Bytes = std::array<unsigned char, 4>;

Bytes littleEndian(std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    return {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8), static_cast<unsigned char>(u >> 16),
            static_cast<unsigned char>(u >> 24)};
}

std::int32_t fromLittleEndian(const Bytes& b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                                     static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24);
}

// Visits the 24 counts in file access order with their offsets.
template <class Visit> void forEachCount(Visit visit) {
    for (int row : kAccessOrder)
        for (RaceLength length : kRaceLengths)
            visit(row, length, raceOffset(row, length));
}

// The race file opened for a patch, or nothing when what is at the path is not the game's file. A folder cannot
// be opened for writing at all, so it is told apart before the open error would be reported.
std::unique_ptr<platform::RandomAccessFile> openForPatch(const std::string& path) {
    std::unique_ptr<platform::RandomAccessFile> file;
    try {
        file = std::make_unique<platform::RandomAccessFile>(path);
    } catch (const platform::EInOutError&) {
        if (platform::folderExists(path)) return nullptr;
        throw;
    }
    if (!file->isRegular() || file->size() != kExpectedSize) return nullptr;
    return file;
}

} // namespace

std::string pathIn(const std::string& installationPath) {
    return installationPath + platform::kSeparator + "race.bin";
}

std::uint64_t fileSize(const std::string& path) {
    platform::RandomAccessFile file(path);
    const auto size = file.size();
    file.close();
    return size;
}

void readLapTable(const std::string& path, LapTable& table) {
    platform::RandomAccessFile file(path);
    forEachCount([&](int row, RaceLength length, std::uint64_t offset) {
        // A file that ends inside a count still delivers its remaining low-order bytes into it.
        Bytes bytes = littleEndian(table.get(row, length));
        try {
            file.readAt(offset, bytes.data(), bytes.size());
        } catch (const platform::EInOutError&) {
            table.set(row, length, fromLittleEndian(bytes));
            throw;
        }
        table.set(row, length, fromLittleEndian(bytes));
    });
    file.close();
}

bool writeLapTable(const std::string& path, const LapTable& table) {
    const auto file = openForPatch(path);
    if (!file) return false;
    forEachCount([&](int row, RaceLength length, std::uint64_t offset) {
        const Bytes bytes = littleEndian(table.get(row, length));
        file->writeAt(offset, bytes.data(), bytes.size());
    });
    file->close();
    return true;
}

bool writeMirrorSetting(const std::string& path, std::uint8_t value) {
    const auto file = openForPatch(path);
    if (!file) return false;
    file->writeAt(kMirrorSettingOffset, &value, 1);
    file->close();
    return true;
}

} // namespace editor::race_data_file
