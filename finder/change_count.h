#pragma once

#include "spin_lock.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace finder {

// A count of the changes to state that threads share under one SpinLock, for threads that wait for each other's
// changes many times a second. A waiting thread looks at the count without the lock for a short while before it
// sleeps: the change usually comes sooner than the system could put the thread to sleep and wake it again, and
// looking at the count leaves the lock free for the thread that makes the change.
class ChangeCount {
public:
    // Under the lock, after each change.
    void changed() { count_.fetch_add(1, std::memory_order_relaxed); }

    // Under `lock`, until `ready` holds. Sleeps on `wake`, which a change that may make `ready` hold notifies (at no
    // system call while nobody sleeps). Not on the count itself with std::atomic::wait: the Windows build's runtime
    // (libstdc++ of GCC 12 for mingw-w64, which has no futex) can lose a notification there, and two threads that
    // wait for each other then sleep for good.
    template <class Ready>
    void await(std::unique_lock<SpinLock>& lock, std::condition_variable_any& wake, Ready ready) {
        // Longer than a thread takes for a folder in the system's cache.
        constexpr auto kLookingFor = std::chrono::microseconds(100);
        // Reading the clock takes longer than a look at the count.
        constexpr int kLooksPerClockReading = 64;
        std::chrono::steady_clock::time_point until;
        for (int looks = 0; !ready();) {
            const unsigned seen = count_.load(std::memory_order_relaxed);
            lock.unlock();
            bool changed = false;
            while (!(changed = count_.load(std::memory_order_relaxed) != seen)) {
                relax();
                if (++looks % kLooksPerClockReading != 0) continue;
                const auto now = std::chrono::steady_clock::now();
                if (until == std::chrono::steady_clock::time_point{})
                    until = now + kLookingFor;
                else if (now >= until)
                    break;
            }
            lock.lock();
            if (!changed) {
                wake.wait(lock, ready);
                return;
            }
        }
    }

private:
    std::atomic<unsigned> count_ = 0;
};

} // namespace finder
