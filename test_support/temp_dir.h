#pragma once

#include "platform/files/path_parts.h"

#include <cstdint>
#include <string>

namespace test_support {

// A fresh folder under the system's temporary folder, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // A name in the folder, joined with the system's separator ("a/b" stays as given: Windows takes "/" too).
    std::string file(const std::string& name) const { return path_ + platform::kSeparator + name; }

private:
    std::string path_;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

} // namespace test_support
