#include "platform/errors/error_text.h"

namespace platform {

std::string errorBoxText(const std::string& message) {
    if (message.empty()) return message;
    // Bytes of a multi-byte UTF-8 character are all above "." as well.
    return static_cast<unsigned char>(message.back()) > '.' ? message + "." : message;
}

} // namespace platform
