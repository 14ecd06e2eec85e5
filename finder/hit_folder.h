#pragma once

#include <string>

namespace finder {

// The installation folder that holds a hit: the path before its last "/", except that a "/" at the start or
// right after another "/" stays, so a hit in the root gives "/" rather than an empty text.
std::string hitFolder(const std::string& hitPath);

} // namespace finder
