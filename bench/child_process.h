#pragma once

#include <string>
#include <vector>

namespace bench {

struct ChildRun {
    std::string output; // what it wrote to standard output
    double seconds = 0; // from start to end, the start included
};

// Runs a program (found on PATH) to its end, its error output discarded.
ChildRun runChild(const std::vector<std::string>& arguments);

// The high-water mark of this process's resident memory, in KiB. A spawned child's ru_maxrss would not do: the
// kernel starts it at the spawning process's own peak, so a child reports its own with this.
long peakRssKiB();

} // namespace bench
