#pragma once

#include <chrono>
#include <thread>

namespace test_support {

// How long a listing takes in test trees that stand for a disk the walk waits for: well beyond what any listing
// from the system's cache takes, so that the cache warmers begin.
constexpr std::chrono::microseconds kListingFromDisk{500};

// Takes at least `time`, as a listing from the disk does. Sleeps, then yields until the time is up: the Windows
// runtime sleeps in whole milliseconds, and for less than one not at all.
inline void takeAsLongAs(std::chrono::microseconds time) {
    const auto until = std::chrono::steady_clock::now() + time;
    std::this_thread::sleep_for(time);
    while (std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
}

} // namespace test_support
