#pragma once

#include "track_catalogue.h"

#include <array>
#include <cstdint>

namespace editor {

// The one in-memory copy of the 24 lap counts. It keeps whatever it is given: no range checks.
class LapTable {
public:
    std::int32_t get(int row, RaceLength length) const { return values_.at(index(row, length)); }
    void set(int row, RaceLength length, std::int32_t value) { values_.at(index(row, length)) = value; }
    std::int32_t cell(int n) const { return get(rowOf(n), lengthOf(n)); }

    bool operator==(const LapTable&) const = default;

private:
    static std::size_t index(int row, RaceLength length) {
        return static_cast<std::size_t>(cellNumber(row, length) - 1);
    }
    std::array<std::int32_t, kCellCount> values_{};
};

} // namespace editor
