#pragma once

#include <string>

namespace platform {

// The text of the framework's error box: the error's own text, with a full stop added when its last character
// sorts after ".".
std::string errorBoxText(const std::string& message);

} // namespace platform
