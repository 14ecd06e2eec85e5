#pragma once

#include "platform/ini/ini_storage.h"

#include <string>
#include <string_view>

namespace test_support {

// The text that an update writes into a new INI file, given with LF line ends: a new file ends its lines as the
// platform does (CRLF on Windows).
inline std::string newIniText(std::string_view lfText) {
    std::string text;
    for (const char c : lfText) {
        if (c == '\n')
            text += platform::newFileLineEnd();
        else
            text += c;
    }
    return text;
}

} // namespace test_support
