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

} // namespace bench
