// Stands in for scoutkestrel.exe beside a copy of tallyard.exe: leaves a mark in its own folder, with the working
// folder it was started in, and ends.
#include <windows.h>

#include <string>

int main() {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    const std::wstring mark = path.substr(0, path.find_last_of(L'\\')) + L"\\finder-ran";
    HANDLE file = CreateFileW(mark.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    CloseHandle(file);
    return 0;
}
