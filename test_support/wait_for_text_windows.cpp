// wait_for_text TITLE TEXT: waits until the top-level window titled TITLE shows a control whose text is TEXT, as a
// test that drives a program from outside must before its next key: ends 0 then, 1 when ten minutes pass first
// (a bound for a failure only).
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

struct Search {
    const wchar_t* text;
    bool found = false;
};

// Another program's control answers WM_GETTEXT through the system, which copies the text across.
std::wstring textOf(HWND control) {
    wchar_t text[512] = {};
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(control, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                             1000, &length))
        return {};
    return text;
}

BOOL CALLBACK compare(HWND control, LPARAM search) {
    auto& wanted = *reinterpret_cast<Search*>(search);
    wanted.found = textOf(control) == wanted.text;
    return !wanted.found;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fputs("usage: wait_for_text TITLE TEXT\n", stderr);
        return 2;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(10);
    while (std::chrono::steady_clock::now() < deadline) {
        Search search{argv[2]};
        if (HWND window = FindWindowW(nullptr, argv[1]))
            EnumChildWindows(window, compare, reinterpret_cast<LPARAM>(&search));
        if (search.found) return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::fwprintf(stderr, L"no control of the window '%ls' showed '%ls' within ten minutes\n", argv[1], argv[2]);
    return 1;
}
