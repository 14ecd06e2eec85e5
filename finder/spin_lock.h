#pragma once

#include <atomic>
#include <thread>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace finder {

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
//
// glibc's mutex puts a thread that finds it taken to sleep at once, and the walk and the hand-off thread meet at the
// lock for every folder. Measured against std::mutex as the hand-off thread's lock with the benchmark's helpers
// table (its tree of 240,030 entries, page cache warm, 7 rounds each, median and spread), the walk with the hand-off
// thread took 2167 ms (2018-2689) with this lock, 3892 ms (2211-4792) with std::mutex and 1650 ms (1309-2048) with
// this lock again, one table after the other on a 2-core virtual machine that others' builds kept at a load average
// of 7.5 to 12. The gain depends on the load: earlier runs showed none in one, 9 % on a quiet machine and 41 % on a
// busier one.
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

} // namespace finder
