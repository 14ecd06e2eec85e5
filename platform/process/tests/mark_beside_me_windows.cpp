// Started by the process test: writes the file "ran" into its own folder, holding the command line it got.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX 1
#include <windows.h>

#include <string>

int main() {
    std::wstring path(32768, L'\0');
    path.resize(::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    path = path.substr(0, path.find_last_of(L'\\') + 1) + L"ran";
    const HANDLE mark = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    const std::wstring commandLine = ::GetCommandLineW();
    DWORD put = 0;
    ::WriteFile(mark, commandLine.data(), static_cast<DWORD>(commandLine.size() * sizeof(wchar_t)), &put, nullptr);
    ::CloseHandle(mark);
    return 0;
}
