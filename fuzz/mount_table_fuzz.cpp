// Lines are passed over or read whole; and every entry read, written back as the kernel would escape it, reads
// back the same: no field ever slides into its neighbour's place.
#include "fuzz_check.h"
#include "platform/drives/mount_table_linux.h"

#include <cstdint>
#include <string>

namespace {

std::string escaped(const std::string& field) {
    std::string out;
    for (char c : field) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\\') {
            const auto u = static_cast<unsigned char>(c);
            out += '\\';
            out += static_cast<char>('0' + (u >> 6));
            out += static_cast<char>('0' + (u >> 3 & 7));
            out += static_cast<char>('0' + (u & 7));
        } else {
            out += c;
        }
    }
    return out;
}

bool same(const platform::MountEntry& a, const platform::MountEntry& b) {
    return a.id == b.id && a.parentId == b.parentId && a.major == b.major && a.minor == b.minor && a.root == b.root &&
           a.mountPoint == b.mountPoint && a.fsType == b.fsType && a.source == b.source;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t lines = 1;
    for (char c : text)
        lines += c == '\n';
    const auto mounts = platform::parseMountInfo(text);
    FUZZ_CHECK(mounts.size() <= lines);
    for (const auto& m : mounts) {
        const std::string line = std::to_string(m.id) + " " + std::to_string(m.parentId) + " " +
                                 std::to_string(m.major) + ":" + std::to_string(m.minor) + " " + escaped(m.root) + " " +
                                 escaped(m.mountPoint) + " rw shared:1 - " + escaped(m.fsType) + " " +
                                 escaped(m.source) + " rw";
        const auto again = platform::parseMountInfo(line);
        FUZZ_CHECK(again.size() == 1);
        FUZZ_CHECK(same(again.front(), m));
    }
    return 0;
}
