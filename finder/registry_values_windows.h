#pragma once

#include <optional>
#include <string>
#include <vector>

namespace finder {

enum class RegistryHive { CurrentUser, LocalMachine };
// The 32-bit and the 64-bit view of the registry, which differ under SOFTWARE of the local machine on 64-bit
// Windows: each program sees its own, so both are asked for by name, never through a written WOW6432Node.
enum class RegistryView { Bits32, Bits64 };

// A string value (REG_SZ, or REG_EXPAND_SZ with its variables expanded), read only; nothing when the key or the
// value is missing, of another type, or unreadable.
std::optional<std::string> registryText(RegistryHive hive, const std::string& key, const std::string& value,
                                        RegistryView view);

// The names of a key's subkeys, in the registry's order; nothing when the key is missing or unreadable.
std::vector<std::string> registrySubkeys(RegistryHive hive, const std::string& key, RegistryView view);

} // namespace finder
