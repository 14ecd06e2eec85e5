#pragma once

#include <string>

namespace platform {

// What the system adds to a program's name to make its executable's file name.
extern const char kExecutableSuffix[];

// The folder that holds the running program's executable.
std::string executableFolder();

// Starts the program at `path` (an absolute path, never looked up in PATH) detached: no arguments, not waited
// for, not a child of ours once started. False when the file is missing or could not be executed.
bool startDetached(const std::string& path);

} // namespace platform
