#pragma once

#include "finder/search_folder.h"
#include "platform/errors/errors.h"

#include <atomic>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace finder {

// For the traces of tests that run a search with several sets of helpers.
inline std::ostream& operator<<(std::ostream& out, SearchHelpers helpers) {
    return out << (helpers.handOffThread ? "the hand-off thread and " : "") << helpers.cacheWarmers << " cache warmers";
}

namespace testing {

// A hit list that records what the walk reported, and can ask for a stop or refuse a hit.
class RecordingTarget : public SearchTarget {
public:
    std::vector<std::string> hits;
    std::vector<std::string> entered;
    std::size_t stopAfterEntering = SIZE_MAX;
    std::size_t refuseHitNumber = SIZE_MAX; // 1 for the first

    void addHit(const std::string& hitPath) override {
        if (hits.size() + 1 == refuseHitNumber) throw platform::EStringListError("Zeile kann nicht eingefügt werden");
        hits.push_back(hitPath);
    }
    void enteringFolder(std::string_view folderPath) override {
        entered.emplace_back(folderPath);
        if (entered.size() >= stopAfterEntering) stopped_ = true;
    }
    bool stopRequested() const override { return stopped_; }

private:
    std::atomic<bool> stopped_ = false; // asked by the walk's helpers too
};

// The helpers of the tests that compare them with the walk alone.
inline constexpr SearchHelpers kNoHelpers{false, 0};
inline constexpr SearchHelpers kHandOffThreadOnly{true, 0};

// The hits of a whole search for race.bin from root, on a system's own folder tree.
inline std::vector<std::string> searchForRaceFiles(const platform::FolderTree& tree, const std::string& root,
                                                   SearchHelpers helpers = defaultHelpers()) {
    RecordingTarget target;
    SearchFolder(tree, root, "race.bin", target, true, helpers);
    return target.hits;
}

} // namespace testing
} // namespace finder
