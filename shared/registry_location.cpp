#include "registry_location.h"

namespace shared {

std::string dataKey(int number) {
    return "Data" + std::to_string(number);
}

} // namespace shared
