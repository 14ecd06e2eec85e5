#include "platform/errors/io_error.h"

namespace platform {

EInOutError ioError(int code) {
    switch (code) {
    case 2:
        return {code, "Datei nicht gefunden"};
    case 3:
        return {code, "Ungültiger Dateiname"};
    case 4:
        return {code, "Zu viele Dateien geöffnet"};
    case 5:
        return {code, "Dateizugriff verweigert"};
    case kReadPastEnd:
        return {code, "Lesen nach Dateiende (EOF)"};
    case kDiskFull:
        return {code, "Kapazität der Diskette/Festplatte erschöpft"};
    default:
        return {code, "I/O-Fehler " + std::to_string(code)};
    }
}

} // namespace platform
