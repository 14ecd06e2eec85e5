// Times SearchFolder over a synthetic tree against GNU find on the same tree, and measures the search's peak
// memory on two tree sizes.
//   search_bench [--entries N] [--runs N]
//   search_bench --walk ROOT     one search in a process of its own: its hits, then its peak memory
#include "child_process.h"
#include "finder/search_folder.h"
#include "platform/files/folder_tree_linux.h"
#include "synthetic_tree.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kRequiredRatio = 0.6;

class CollectingTarget : public finder::SearchTarget {
public:
    std::vector<std::string> hits;
    void addHit(const std::string& hitPath) override { hits.push_back(hitPath); }
    void enteringFolder(std::string_view) override {}
    bool stopRequested() const override { return false; }
};

std::vector<std::string> search(const std::string& root) {
    const platform::LinuxFolderTree tree;
    CollectingTarget target;
    finder::SearchFolder(tree, root, "race.bin", target, true);
    return target.hits;
}

std::vector<std::string> sortedLines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

bench::ChildRun findRun(const std::string& root) {
    return bench::runChild({"find", root, "-xdev", "-iname", "race.bin"});
}

// The hits and the peak memory of a search in a process of its own.
std::pair<std::vector<std::string>, long> searchInChild(const std::string& root) {
    std::string output = bench::runChild({"/proc/self/exe", "--walk", root}).output;
    const std::size_t lastLine = output.rfind('\n', output.size() - 2) + 1;
    const long peak = std::atol(output.c_str() + lastLine);
    output.resize(lastLine);
    return {sortedLines(output), peak};
}

int walk(const std::string& root) {
    for (const std::string& hit : search(root))
        std::printf("%s\n", hit.c_str());
    std::printf("%ld\n", bench::peakRssKiB());
    return 0;
}

bool sameHits(const char* who, const std::vector<std::string>& hits, const std::vector<std::string>& planted) {
    if (hits == planted) return true;
    std::printf("MISMATCH: %s reports %zu hits, the tree holds %zu race files\n", who, hits.size(), planted.size());
    return false;
}

} // namespace

int main(int argc, char** argv) {
    long entries = 240000;
    int runs = 7;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--walk") == 0) return walk(argv[i + 1]);
        if (std::strcmp(argv[i], "--entries") == 0)
            entries = std::atol(argv[i + 1]);
        else if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
    }

    const bench::SyntheticTree tree(entries);
    std::printf("tree: %ld entries (%ld folders) in %s, %zu race files\n", tree.entries(), tree.folders(),
                tree.root().c_str(), tree.raceFiles().size());

    // One untimed pass of each fills the caches; then the two take turns.
    bool ok = sameHits("SearchFolder", sorted(search(tree.root())), tree.raceFiles());
    ok = sameHits("find", sortedLines(findRun(tree.root()).output), tree.raceFiles()) && ok;
    std::vector<double> searchTimes, findTimes;
    std::printf("run  SearchFolder      find\n");
    for (int run = 1; run <= runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const std::vector<std::string> hits = search(tree.root());
        searchTimes.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        const bench::ChildRun found = findRun(tree.root());
        findTimes.push_back(found.seconds);
        ok = sameHits("SearchFolder", sorted(hits), tree.raceFiles()) && ok;
        ok = sameHits("find", sortedLines(found.output), tree.raceFiles()) && ok;
        std::printf("%3d  %9.1f ms  %9.1f ms\n", run, searchTimes.back() * 1e3, findTimes.back() * 1e3);
    }
    const double ratio = median(searchTimes) / median(findTimes);
    std::printf("median: SearchFolder %.1f ms, find -xdev -iname %.1f ms, ratio %.2f (required <= %.1f)\n",
                median(searchTimes) * 1e3, median(findTimes) * 1e3, ratio, kRequiredRatio);
    if (ok) std::printf("hits: both report the same %zu paths\n", tree.raceFiles().size());

    const bench::SyntheticTree small(entries / 10);
    std::printf("peak RSS of SearchFolder, each search in a process of its own:\n");
    for (const bench::SyntheticTree* t : {&small, &tree}) {
        const auto [hits, peak] = searchInChild(t->root());
        ok = sameHits("SearchFolder (child)", hits, t->raceFiles()) && ok;
        std::printf("  %8ld entries: %6ld KiB\n", t->entries(), peak);
    }
    if (ratio > kRequiredRatio) std::printf("TOO SLOW: the search takes %.2f of find's time\n", ratio);
    return ok && ratio <= kRequiredRatio ? 0 : 1;
}
