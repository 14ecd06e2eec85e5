#pragma once

// Crashes a save at random moments: POSIX only, as it kills a child process.

#include <chrono>
#include <csignal>
#include <functional>
#include <random>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace test_support {

// `rounds` times: a child process runs `save(0)`, `save(1)`, … without end and is killed after a random moment of up
// to `longest`; then `check` sees what the killed saves left. The seed is fixed, so a failure comes back.
inline void killDuringSaves(int rounds, std::chrono::microseconds longest, const std::function<void(int)>& save,
                            const std::function<void(int round)>& check) {
    std::mt19937 random(20261216);
    std::uniform_int_distribution<long long> moment(0, longest.count());
    for (int round = 0; round < rounds; ++round) {
        const pid_t child = ::fork();
        if (child == 0) {
            for (int n = 0;; ++n)
                save(n);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        check(round);
    }
}

} // namespace test_support
