#include "installation_search_fixture.h"

namespace finder::testing {
namespace {

// No dot folder here: Wine shows those as hidden, and the walk does not enter them there.
TEST_F(InstallationSearchTest, SearchesThePlacesFirstThenTheRestOfTheDriveEachFolderOnce) {
    makeTree({"race.bin", "a/race.bin", "home/prefix/drive_c/Games/K/race.bin", "home/prefix/drive_c/Games/L/race.bin",
              "lib/steamapps/common/K/race.bin", "z/race.bin", "notes.txt"});
    const std::string wineK = at("home/prefix/drive_c/Games/K/race.bin");
    const std::string wineL = at("home/prefix/drive_c/Games/L/race.bin");
    const std::string steam = at("lib/steamapps/common/K/race.bin");
    const std::vector<std::string> walk = {at("race.bin"), at("a/race.bin"), wineK, wineL, steam, at("z/race.bin")};
    // The hits of the places, then the others in the walk's order.
    const auto first = [&](std::vector<std::string> hits) {
        for (const std::string& hit : walk)
            if (std::find(hits.begin(), hits.end(), hit) == hits.end()) hits.push_back(hit);
        return hits;
    };
    const test_support::TempDir elsewhere;
    test_support::writeFile(elsewhere.file("race.bin"), "");
    const struct {
        const char* name;
        std::vector<std::string> places;
        std::vector<std::string> hits;
    } cases[] = {
        {"no place", {}, walk},
        {"two places", {at("lib/steamapps/common"), at("home/prefix")}, first({steam, wineK, wineL})},
        {"a missing place", {at("nowhere"), at("lib/steamapps/common")}, first({steam})},
        {"a place inside one searched", {at("home/prefix"), at("home/prefix/drive_c/Games/K")}, first({wineK, wineL})},
        {"a place around one searched", {at("home/prefix/drive_c/Games/L"), at("home/prefix")}, first({wineL, wineK})},
        {"one place in three spellings",
         {at("home/prefix/"), at("home/./prefix"), at("lib/../home/prefix")},
         first({wineK, wineL})},
        {"a place off the drive", {elsewhere.path()}, walk},
        {"the drive itself", {drive}, walk},
        {"a file", {at("notes.txt"), at("race.bin")}, walk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectHits(c.places, c.hits);
    }
}

} // namespace
} // namespace finder::testing
