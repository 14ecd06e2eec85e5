// Started by the INI crash test: signals the event it is given once it runs, then sets Data1 of [Paths] to
// "C:\Games\old" and "C:\Games\new" in turn without end, each time a whole update, until it is killed.
// Usage: endless_saves INI_FILE EVENT
#include "platform/ini/ini_file.h"
#include "platform/text/wide_text_windows.h"

#include <string>

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX 1
#include <windows.h>

#include <shellapi.h>

int main() {
    int count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (arguments == nullptr || count != 3) return 2;
    const std::string path = platform::utf8Text(arguments[1]);
    ::SetEvent(reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(std::stoull(arguments[2]))));
    const char* values[] = {"C:\\Games\\old", "C:\\Games\\new"};
    for (unsigned n = 0;; ++n)
        platform::IniFile(path).writeString("Paths", "Data1", values[n % 2]);
}
