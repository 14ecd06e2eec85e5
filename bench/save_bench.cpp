// Times the finder's "Save and Exit", saveInstallations, with 1,000, 10,000, 50,000 and 100,000 installations,
// over no registry and over a registry of as many, and gives the ratios from one tenfold list to the next: a save
// that costs in proportion to the list makes them about 10.
//   save_bench [--runs N]             N runs of 100,000, and as many more of the smaller lists as take as long
//   save_bench --count N [--runs N]   one list size, N runs
#include "finder/registry_saving.h"
#include "platform/ini/ini_file.h"
#include "test_support/temp_dir.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

// Ten times the list may cost this many times the time, and no more.
constexpr double kRequiredRatio = 30;

// Folders as a backup disk's copies of the game would name them.
std::vector<std::string> installations(std::size_t count, const std::string& disk) {
    std::vector<std::string> folders;
    for (std::size_t n = 0; n < count; ++n)
        folders.push_back("/media/" + disk + "/games/copy-" + std::to_string(n) + "/Kestrel");
    return folders;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

struct Times {
    double overNoFile;
    double overRegistry;
};

// Each run saves into a registry of its own: missing, or holding a list of as many other folders.
Times timeSaves(std::size_t count, int runs) {
    const test_support::TempDir folder;
    const std::vector<std::string> list = installations(count, "backup");
    const std::string earlier = folder.file("earlier.ini");
    {
        platform::IniFile registry(earlier);
        finder::saveInstallations(registry, installations(count, "old"));
    }
    const std::string earlierBytes = test_support::readFile(earlier);
    std::vector<double> overNoFile, overRegistry;
    for (int run = 0; run < runs; ++run) {
        for (const bool existing : {false, true}) {
            const std::string path = folder.file("kestrel/kestrel.ini");
            std::filesystem::remove_all(folder.file("kestrel"));
            if (existing) {
                std::filesystem::create_directory(folder.file("kestrel"));
                test_support::writeFile(path, earlierBytes);
            }
            platform::IniFile registry(path);
            const auto start = std::chrono::steady_clock::now();
            finder::saveInstallations(registry, list);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            (existing ? overRegistry : overNoFile).push_back(seconds);
        }
    }
    return {median(overNoFile), median(overRegistry)};
}

void printTimes(std::size_t count, int runs, const Times& times) {
    std::printf("%14zu %6d %12.1f ms %20.1f ms\n", count, runs, times.overNoFile * 1e3, times.overRegistry * 1e3);
}

} // namespace

int main(int argc, char** argv) {
    int runs = 5;
    std::size_t onlyCount = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--count") == 0)
            onlyCount = static_cast<std::size_t>(std::max(1L, std::atol(argv[i + 1])));
    }
    std::printf("saveInstallations over no registry and over a registry of as many, the median of the runs\n");
    std::printf("%14s %6s %15s %23s\n", "installations", "runs", "over none", "over as many");
    if (onlyCount) {
        printTimes(onlyCount, runs, timeSaves(onlyCount, runs));
        return 0;
    }
    const std::size_t counts[] = {1'000, 10'000, 50'000, 100'000};
    std::vector<Times> times;
    for (const std::size_t count : counts) {
        // Each size runs about as long as the largest: a few milliseconds of another program's work then shift the
        // median of the small ones, and the ratios, no more than those of the large.
        const int sizeRuns = runs * static_cast<int>(counts[3] / count);
        times.push_back(timeSaves(count, sizeRuns));
        printTimes(count, sizeRuns, times.back());
    }
    bool ok = true;
    // 1,000 to 10,000, then 10,000 to 100,000.
    for (const auto& [smaller, larger] : {std::pair{0, 1}, std::pair{1, 3}}) {
        const double overNoFile = times[larger].overNoFile / times[smaller].overNoFile;
        const double overRegistry = times[larger].overRegistry / times[smaller].overRegistry;
        const bool fine = overNoFile <= kRequiredRatio && overRegistry <= kRequiredRatio;
        ok = ok && fine;
        std::printf("time(%zu) / time(%zu): %.1f over none, %.1f over as many%s\n", counts[larger], counts[smaller],
                    overNoFile, overRegistry, fine ? "" : "  FAR FROM IN PROPORTION");
    }
    std::printf("ten times the installations within %.0f times the time: %s\n", kRequiredRatio, ok ? "yes" : "NO");
    return ok ? 0 : 1;
}
