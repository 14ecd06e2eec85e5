#pragma once

#include <string>
#include <vector>

namespace platform {
class IniFile;
}

namespace finder {

// Makes the registry list exactly these installations: Data1 to DataN of section Paths, in this order, and no
// later Data key left from an earlier save, all in one replace of the file: a crash leaves the old list or the new
// one. The registry's folder (and missing parents) is created first, so an empty list where no registry exists
// creates nothing. A folder that cannot be stored (a line break in its name) is refused with an error that names
// it, and a failed write throws the INI write error; either way the registry stays as it was.
void saveInstallations(platform::IniFile& registry, const std::vector<std::string>& installations);

} // namespace finder
