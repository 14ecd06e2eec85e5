#pragma once

#include <string>

namespace finder {

// The installation folder that holds a hit of the search, as the registry records it; a hit in the root gives the
// root rather than an empty text. On Linux the path before its last "/", except that a "/" at the start or right
// after another "/" stays ("/race.bin" gives "/"). On Windows the last "\" or ":" decides: the text before a "\"
// that follows neither ":" nor "\", otherwise the text up to and including that character ("C:\race.bin" gives
// "C:\").
std::string folderOfHit(const std::string& hitPath);

} // namespace finder
