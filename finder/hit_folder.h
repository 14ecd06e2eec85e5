#pragma once

#include <string>

namespace finder {

// The installation folder that holds a hit, by the system's rule (platform::folderOfHit): a hit in the root gives
// the root ("/", "C:\") rather than an empty text.
std::string hitFolder(const std::string& hitPath);

} // namespace finder
