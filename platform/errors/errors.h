#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// Every failure the user may see carries its final text; handlers catch Exception and show what() as it stands.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Text that is not an integer: "'<text>' ist kein gültiger Integerwert".
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A failed file operation, with the code of the system's I/O error table.
class EInOutError : public Exception {
public:
    EInOutError(int code, const std::string& text) : Exception(text), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

// An INI update that could not be written: "nach <path> kann nicht geschrieben werden".
class EIniFileException : public Exception {
public:
    using Exception::Exception;
};

// A list that refuses a new line.
class EStringListError : public Exception {
public:
    using Exception::Exception;
};

} // namespace platform
