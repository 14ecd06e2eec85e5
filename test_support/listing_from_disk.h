#pragma once

#include <chrono>

namespace test_support {

// How long a listing takes in test trees that stand for a disk the walk waits for: well beyond what any listing
// from the system's cache takes, so that the walk's readers begin.
constexpr std::chrono::microseconds kListingFromDisk{500};

} // namespace test_support
