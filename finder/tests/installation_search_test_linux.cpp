#include "installation_search_fixture.h"

#include <cerrno>
#include <cstring>
#include <sys/xattr.h>

namespace finder::testing {
namespace {

namespace fs = std::filesystem;

TEST_F(InstallationSearchTest, PassesOverLinksAndPlacesTheWalkWouldNotEnter) {
    makeTree({"games/race.bin", "hidden/inside/race.bin", "home/.wine/drive_c/K/race.bin", "x/race.bin"});
    fs::create_directory_symlink(at("home/.wine"), at("home/prefix"));
    const test_support::TempDir elsewhere;
    test_support::writeFile(elsewhere.file("race.bin"), "");
    fs::create_directory_symlink(elsewhere.path(), at("elsewhere"));
    // Wine's own record of a hidden folder.
    if (::setxattr(at("hidden").c_str(), "user.DOSATTRIB", "0x2", 3, 0) != 0) {
        ASSERT_EQ(errno, ENOTSUP) << std::strerror(errno);
        GTEST_SKIP() << "the temporary folder's file system keeps no user attributes";
    }
    const std::string wine = at("home/.wine/drive_c/K/race.bin");
    const std::vector<std::string> walk = {at("games/race.bin"), wine, at("x/race.bin")};
    const struct {
        const char* name;
        std::vector<std::string> places;
        std::vector<std::string> hits;
    } cases[] = {
        {"a link to a place, and the place", {at("home/prefix"), at("home/.wine")}, {wine, walk[0], walk[2]}},
        {"a link to a place off the drive", {at("elsewhere")}, walk},
        {"a place in a hidden folder", {at("hidden/inside")}, walk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectHits(c.places, c.hits);
    }
}

} // namespace
} // namespace finder::testing
