#pragma once

#include <string>
#include <string_view>

namespace platform {

// Text crosses into the Windows functions as UTF-16 and comes back as UTF-8; bytes that are not UTF-8 become
// U+FFFD on the way in.
std::wstring wideText(std::string_view utf8);
std::string utf8Text(std::wstring_view wide);

// A path as the ...W functions take it: UTF-16, and made absolute with the \\?\ prefix once it is too long for the
// plain form, so that paths beyond MAX_PATH are reached too.
std::wstring systemPath(const std::string& path);

// The full path behind the \\?\ prefix, for every length: the walk and the storage build on it.
std::wstring prefixedFullPath(const std::wstring& path);

} // namespace platform
