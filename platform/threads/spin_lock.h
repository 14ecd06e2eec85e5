#pragma once

#include <atomic>
#include <thread>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace platform {

// One turn of a wait loop: the pause the processor offers for it, which leaves the core to its other thread, or a
// yield where it offers none.
inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

// A lock held for a few instructions at a time by threads that are running anyway: one that finds it taken tries
// again rather than going to sleep, as waking a sleeping thread takes the system longer than the wait. It yields
// now and then, so that a holder the system has put aside gets to run.
class SpinLock {
public:
    void lock() {
        constexpr int kTurnsBeforeYield = 64;
        for (int turns = 1; locked_.exchange(true, std::memory_order_acquire); ++turns) {
            if (turns % kTurnsBeforeYield == 0)
                std::this_thread::yield();
            else
                relax();
        }
    }
    void unlock() { locked_.store(false, std::memory_order_release); }

private:
    std::atomic<bool> locked_ = false;
};

} // namespace platform
