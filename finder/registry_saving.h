#pragma once

#include <string>
#include <vector>

namespace platform {
class IniFile;
}

namespace finder {

// Makes the registry list exactly these installations: Data1 to DataN of section Paths, in this order, and no
// later Data key left from an earlier save. The registry's folder (and missing parents) is created before the
// first write, so an empty list where no registry exists creates nothing. A failure throws the INI write error;
// the keys written before it stay.
void saveInstallations(platform::IniFile& registry, const std::vector<std::string>& installations);

} // namespace finder
