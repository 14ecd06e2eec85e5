#pragma once

// Crashes a save at random moments on Windows: a program that saves without end is started and ended with
// TerminateProcess, as a crash or the task manager ends it.

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <thread>

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX 1
#include <windows.h>

namespace test_support {

// `rounds` times: starts `commandLine` with the number of an inherited event added as its last argument; the
// program signals that event once it runs and then saves without end. It is killed after a random moment of up to
// `longest` from that signal; then `check` sees what the killed saves left. The seed is fixed, so a failure comes
// back.
inline void killDuringSaves(int rounds, std::chrono::microseconds longest, const std::wstring& commandLine,
                            const std::function<void(int round)>& check) {
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE running = ::CreateEventW(&inherited, FALSE, FALSE, nullptr);
    ASSERT_NE(running, nullptr);
    std::mt19937 random(20261216);
    std::uniform_int_distribution<long long> moment(0, longest.count());
    for (int round = 0; round < rounds && !::testing::Test::HasFatalFailure(); ++round) {
        std::wstring line =
            commandLine + L" " + std::to_wstring(static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(running)));
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION child{};
        // Wine has refused to start the program once in a great many rounds (seen at round 128 of 150, in a fresh
        // prefix, beside other tests); a few more tries tell that apart from a program that cannot start.
        constexpr int kTries = 5;
        bool created = false;
        DWORD error = ERROR_SUCCESS;
        for (int tries = 0; tries < kTries && !created; ++tries) {
            if (tries > 0) std::this_thread::sleep_for(std::chrono::milliseconds(200));
            created = ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                                       &startup, &child);
            if (!created) error = ::GetLastError();
        }
        ASSERT_TRUE(created) << "round " << round << ": the saving program did not start, error " << error;
        ::CloseHandle(child.hThread);
        const DWORD started = ::WaitForSingleObject(running, 60'000);
        if (started == WAIT_OBJECT_0) std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::TerminateProcess(child.hProcess, 1);
        const DWORD ended = ::WaitForSingleObject(child.hProcess, 60'000);
        ::CloseHandle(child.hProcess);
        ASSERT_EQ(started, WAIT_OBJECT_0) << "round " << round << ": the saving program did not start";
        ASSERT_EQ(ended, WAIT_OBJECT_0) << "round " << round << ": the saving program did not end";
        check(round);
    }
    ::CloseHandle(running);
}

} // namespace test_support
