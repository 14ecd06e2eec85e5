// Times SearchFolder over a synthetic tree, with its helpers and as the walk alone, against GNU find and, when
// installed, fd on the same tree, with the page cache warm and, when this process may drop it, cold; measures the
// search's peak memory on two tree sizes.
//   search_bench [--entries N] [--runs N]
//   search_bench --helpers-table [--entries N] [--runs N]   the walk alone, with the hand-off thread alone, with
//                                                           it and 1, 3, 7 and 15 cache warmers, and with 7 cache
//                                                           warmers without it
//   search_bench --walk ROOT [--hand-off-thread 0|1] [--cache-warmers N]   one search in a process of its own: its
//                                                                         hits, then its peak memory
#include "child_process.h"
#include "finder/search_folder.h"
#include "platform/files/folder_tree_linux.h"
#include "synthetic_tree.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr double kRequiredRatioToFind = 0.6;   // warm
constexpr double kRequiredRatioToFdCold = 1.0; // cold, fd with its default threads
constexpr const char* kDropCaches = "/proc/sys/vm/drop_caches";

class CollectingTarget : public finder::SearchTarget {
public:
    std::vector<std::string> hits;
    void addHit(const std::string& hitPath) override { hits.push_back(hitPath); }
    void enteringFolder(std::string_view) override {}
    bool stopRequested() const override { return false; }
};

std::vector<std::string> search(const std::string& root, finder::SearchHelpers helpers) {
    const platform::LinuxFolderTree tree;
    CollectingTarget target;
    finder::SearchFolder(tree, root, "race.bin", target, true, helpers);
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

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    for (std::string_view rest = path ? path : ""; !rest.empty();) {
        const std::size_t colon = std::min(rest.find(':'), rest.size());
        if (::access((std::string(rest.substr(0, colon)) + "/" + program).c_str(), X_OK) == 0) return true;
        rest.remove_prefix(std::min(colon + 1, rest.size()));
    }
    return false;
}

// Only root may, and only where /proc/sys is writable.
bool mayDropCaches() {
    const int fd = ::open(kDropCaches, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

void dropCaches() {
    ::sync();
    const int fd = ::open(kDropCaches, O_WRONLY | O_CLOEXEC);
    if (fd < 0 || ::write(fd, "3", 1) != 1) std::perror(kDropCaches);
    if (fd >= 0) ::close(fd);
}

// One program that searches the tree: its name and a run that gives its hits, sorted.
struct Contender {
    std::string name;
    std::function<std::vector<std::string>(bool cold)> run;
    std::vector<double> seconds;
};

Contender searchContender(const std::string& name, const std::string& root, finder::SearchHelpers helpers) {
    return {name,
            [root, helpers](bool cold) {
                // Cold, in a process of its own like the others, so that it starts from the disk as they do.
                if (!cold) return sorted(search(root, helpers));
                std::string output = bench::runChild({"/proc/self/exe", "--walk", root, "--hand-off-thread",
                                                      helpers.handOffThread ? "1" : "0", "--cache-warmers",
                                                      std::to_string(helpers.cacheWarmers)})
                                         .output;
                output.resize(output.rfind('\n', output.size() - 2) + 1); // the peak memory last
                return sortedLines(output);
            },
            {}};
}

Contender programContender(const std::string& name, std::vector<std::string> command) {
    return {name, [command](bool) { return sortedLines(bench::runChild(command).output); }, {}};
}

bool sameHits(const std::string& who, const std::vector<std::string>& hits, const std::vector<std::string>& planted) {
    if (hits == planted) return true;
    std::printf("MISMATCH: %s reports %zu hits, the tree holds %zu race files\n", who.c_str(), hits.size(),
                planted.size());
    return false;
}

// Runs the contenders in turn, `runs` rounds, each run timed from start to end; cold drops the page cache before
// every run. Checks every run's hits.
bool race(std::vector<Contender>& contenders, const bench::SyntheticTree& tree, int runs, bool cold) {
    bool ok = true;
    if (!cold) // one untimed pass each fills the caches
        for (Contender& c : contenders)
            ok = sameHits(c.name, c.run(false), tree.raceFiles()) && ok;
    std::printf("%s cache\nrun", cold ? "cold" : "warm");
    for (const Contender& c : contenders)
        std::printf("  %16s", c.name.c_str());
    std::printf("\n");
    for (int run = 1; run <= runs; ++run) {
        std::printf("%3d", run);
        for (Contender& c : contenders) {
            if (cold) dropCaches();
            const auto start = std::chrono::steady_clock::now();
            const std::vector<std::string> hits = c.run(cold);
            c.seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            ok = sameHits(c.name, hits, tree.raceFiles()) && ok;
            std::printf("  %13.1f ms", c.seconds.back() * 1e3);
            std::fflush(stdout);
        }
        std::printf("\n");
    }
    std::printf("median, and the spread");
    for (const Contender& c : contenders) {
        const auto [low, high] = std::minmax_element(c.seconds.begin(), c.seconds.end());
        std::printf("\n  %-16s %8.1f ms  (%.1f to %.1f ms)", c.name.c_str(), median(c.seconds) * 1e3, *low * 1e3,
                    *high * 1e3);
    }
    std::printf("\n");
    return ok;
}

double ratio(const Contender& a, const Contender& b) {
    return median(a.seconds) / median(b.seconds);
}

int walk(const std::string& root, finder::SearchHelpers helpers) {
    for (const std::string& hit : search(root, helpers))
        std::printf("%s\n", hit.c_str());
    std::printf("%ld\n", bench::peakRssKiB());
    return 0;
}

// The ratios of the search and of the walk alone to each of the other programs.
void printRatios(const char* cache, const std::vector<Contender>& contenders) {
    std::printf("%s:", cache);
    for (std::size_t ours = 0; ours < 2; ++ours)
        for (std::size_t other = 2; other < contenders.size(); ++other)
            std::printf("%s %s / %s %.2f", ours + other == 2 ? "" : ",", contenders[ours].name.c_str(),
                        contenders[other].name.c_str(), ratio(contenders[ours], contenders[other]));
    std::printf("\n");
}

// The search, and the walk alone, against find and fd, warm and (when it may) cold, and the search's peak memory.
int compare(long entries, int runs, bool cold) {
    const bench::SyntheticTree tree(entries);
    const finder::SearchHelpers helpers = finder::defaultHelpers();
    std::printf("tree: %ld entries (%ld folders) in %s, %zu race files; search with %s%d cache warmers\n",
                tree.entries(), tree.folders(), tree.root().c_str(), tree.raceFiles().size(),
                helpers.handOffThread ? "the hand-off thread and " : "", helpers.cacheWarmers);
    const bool haveFd = onPath("fdfind");
    if (!haveFd) std::printf("fd is not installed (Debian package fd-find): measured against find only\n");

    // The search first and the walk alone second, as printRatios takes them.
    const auto contenders = [&] {
        std::vector<Contender> list = {searchContender("search", tree.root(), helpers),
                                       searchContender("walk alone", tree.root(), {}),
                                       programContender("find", {"find", tree.root(), "-xdev", "-iname", "race.bin"})};
        const std::vector<std::string> fd = {"fdfind", "--unrestricted", "--one-file-system",
                                             "--glob", "--ignore-case",  "--type",
                                             "f",      "race.bin",       tree.root()};
        if (haveFd) {
            list.push_back(programContender("fd", fd));
            std::vector<std::string> oneThread = fd;
            oneThread.insert(oneThread.begin() + 1, "-j1");
            list.push_back(programContender("fd -j1", oneThread));
        }
        return list;
    };

    std::vector<Contender> warm = contenders();
    bool ok = race(warm, tree, runs, false);
    printRatios("warm", warm);
    const double toFind = ratio(warm[0], warm[2]);
    if (toFind > kRequiredRatioToFind) {
        std::printf("TOO SLOW: warm, the search takes %.2f of find's time (required <= %.2f)\n", toFind,
                    kRequiredRatioToFind);
        ok = false;
    }

    if (!cold) {
        std::printf("cold cache not measured: this process may not write %s (it takes root)\n", kDropCaches);
    } else {
        std::vector<Contender> fromDisk = contenders();
        ok = race(fromDisk, tree, runs, true) && ok;
        printRatios("cold", fromDisk);
        if (const double toFd = haveFd ? ratio(fromDisk[0], fromDisk[3]) : 0; toFd > kRequiredRatioToFdCold) {
            std::printf("TOO SLOW: cold, the search takes %.2f of fd's time (required <= %.2f)\n", toFd,
                        kRequiredRatioToFdCold);
            ok = false;
        }
    }

    const bench::SyntheticTree small(entries / 10);
    std::printf("peak RSS of the search, each in a process of its own:\n");
    for (const bench::SyntheticTree* t : {&small, &tree}) {
        std::string output = bench::runChild({"/proc/self/exe", "--walk", t->root()}).output;
        const std::size_t lastLine = output.rfind('\n', output.size() - 2) + 1;
        const long peak = std::atol(output.c_str() + lastLine);
        output.resize(lastLine);
        ok = sameHits("search (child)", sortedLines(output), t->raceFiles()) && ok;
        std::printf("  %8ld entries: %6ld KiB\n", t->entries(), peak);
    }
    return ok ? 0 : 1;
}

// The search with each set of helpers, so that the choice of defaultHelpers() rests on figures.
int helpersTable(long entries, int runs, bool cold) {
    const bench::SyntheticTree tree(entries);
    std::printf("tree: %ld entries (%ld folders) in %s\n", tree.entries(), tree.folders(), tree.root().c_str());
    std::printf("+ N: the hand-off thread and N cache warmers\n");
    std::vector<Contender> warm = {searchContender("walk alone", tree.root(), {}),
                                   searchContender("hand-off thread", tree.root(), {true, 0})};
    for (int warmers : {1, 3, 7, 15})
        warm.push_back(searchContender("+ " + std::to_string(warmers) + (warmers == 1 ? " warmer" : " warmers"),
                                       tree.root(), {true, warmers}));
    // What the warmers gain on their own.
    warm.push_back(searchContender("7 warmers only", tree.root(), {false, 7}));
    std::vector<Contender> fromDisk = warm;
    bool ok = race(warm, tree, runs, false);
    if (cold)
        ok = race(fromDisk, tree, runs, true) && ok;
    else
        std::printf("cold cache not measured: this process may not write %s (it takes root)\n", kDropCaches);
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    long entries = 240000;
    int runs = 7;
    finder::SearchHelpers helpers = finder::defaultHelpers();
    const char* walkRoot = nullptr;
    bool table = false;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--helpers-table") == 0)
            table = true;
        else if (std::strcmp(argv[i], "--walk") == 0 && hasValue)
            walkRoot = argv[++i];
        else if (std::strcmp(argv[i], "--hand-off-thread") == 0 && hasValue)
            helpers.handOffThread = std::atoi(argv[++i]) != 0;
        else if (std::strcmp(argv[i], "--cache-warmers") == 0 && hasValue)
            helpers.cacheWarmers = std::max(0, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--entries") == 0 && hasValue)
            entries = std::atol(argv[++i]);
        else if (std::strcmp(argv[i], "--runs") == 0 && hasValue)
            runs = std::max(1, std::atoi(argv[++i]));
    }
    if (walkRoot) return walk(walkRoot, helpers);
    const bool cold = mayDropCaches();
    return table ? helpersTable(entries, runs, cold) : compare(entries, runs, cold);
}
