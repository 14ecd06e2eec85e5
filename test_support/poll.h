#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace test_support {

// Whether `condition` comes true within `limit`, asked every millisecond: for what another thread of the code
// under test does, where there is no event to wait on.
inline bool comesTrueWithin(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace test_support
