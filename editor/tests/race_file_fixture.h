#pragma once

#include "editor/race_data_file.h"
#include "editor/track_catalogue.h"
#include "test_support/temp_dir.h"

#include <cstdint>
#include <string>

namespace editor::testing {

// Builds race.bin contents: zeros of the game's length, with counts set where a test wants them.
class RaceBytes {
public:
    explicit RaceBytes(std::size_t size = race_data_file::kExpectedSize) : bytes_(size, '\0') {}

    RaceBytes& count(int row, RaceLength length, std::int32_t value) {
        const auto u = static_cast<std::uint32_t>(value);
        for (std::size_t i = 0; i < 4; ++i)
            bytes_.at(raceOffset(row, length) + i) = static_cast<char>((u >> (8 * i)) & 0xFF);
        return *this;
    }
    // Every count set to a value that tells the cells apart: 10 * column + row (the long ones beyond 30).
    RaceBytes& distinctCounts() {
        for (int n = 1; n <= kCellCount; ++n)
            count(rowOf(n), lengthOf(n), distinctLaps(n));
        return *this;
    }
    static std::int32_t distinctLaps(int n) { return 10 * column(lengthOf(n)) + rowOf(n); }
    const std::string& bytes() const { return bytes_; }
    std::string writeTo(const std::string& folder) const {
        const std::string path = race_data_file::pathIn(folder);
        test_support::writeFile(path, bytes_);
        return path;
    }

private:
    std::string bytes_;
};

} // namespace editor::testing

namespace editor::testing {

// A race.bin of the right length that no one may open for writing, root included: it is a running program.
class BusyRaceFile {
public:
    explicit BusyRaceFile(const std::string& folder);
    ~BusyRaceFile();
    BusyRaceFile(const BusyRaceFile&) = delete;
    BusyRaceFile& operator=(const BusyRaceFile&) = delete;
    // False where the system lets a running program's file be opened for writing.
    bool busy() const;
    const std::string& path() const { return path_; }

private:
    std::string path_;
    int pid_ = -1;
};

} // namespace editor::testing
