// Times Go!'s search on a disk that serves few reads a second: from its start to the first hit, to the player's
// installation and to its end, with the places where launchers keep games searched first and as the walk of the
// drive alone; and how long a stop takes to end it. The drive is a synthetic tree with a home in it whose Steam
// library, outside the home and last in the walk's order, holds the game.
//
// As root, where the system has the cgroup v1 block-I/O controller, each search runs in a process of its own, in a
// group whose reads of the tree's disk are held to --iops a second, with the page cache dropped before it. Elsewhere
// the cache stays warm and each listing takes as long as one read at that rate.
//   first_hit_bench [--entries N] [--runs N] [--iops N]
//   first_hit_bench --child ROOT HOME places|walk|stop IOPS [CGROUP]   one search; prints its times
#include "child_process.h"
#include "finder/game_places.h"
#include "finder/installation_search.h"
#include "platform/files/file_system.h"
#include "platform/files/folder_tree_linux.h"
#include "synthetic_tree.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kDropCaches = "/proc/sys/vm/drop_caches";
constexpr const char* kBlockIoGroups = "/sys/fs/cgroup/blkio";
// The stop comes while the walk is well into the drive, its helpers busy.
constexpr auto kStopAfter = std::chrono::milliseconds(1500);

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    out.flush();
    return static_cast<bool>(out);
}

// The real tree, except that each listing takes as long as one read of a disk at `iops` reads a second.
class SlowedTree : public platform::FolderTree {
public:
    explicit SlowedTree(int iops) : read_(std::chrono::microseconds(1000000 / iops)) {}
    std::unique_ptr<Folder> open(const std::string& path) const override { return wrap(real_.open(path)); }
    std::optional<std::size_t> foldersLeftToOpen() const override { return real_.foldersLeftToOpen(); }

private:
    class SlowedFolder : public Folder {
    public:
        SlowedFolder(const SlowedTree& tree, std::unique_ptr<Folder> real) : tree_(tree), real_(std::move(real)) {}
        std::vector<platform::FolderEntry> list(const platform::EntryFilter& keep,
                                                const platform::ListingStop& stop) override {
            std::this_thread::sleep_for(tree_.read_);
            return real_->list(keep, stop);
        }
        platform::DosFlags flags() override { return real_->flags(); }
        std::unique_ptr<Folder> openSubfolder(const std::string& name) const override {
            return tree_.wrap(real_->openSubfolder(name));
        }
        void letGo() override { real_->letGo(); }
        bool takeBack(const Folder& subfolder) override {
            return real_->takeBack(*static_cast<const SlowedFolder&>(subfolder).real_);
        }

    private:
        const SlowedTree& tree_;
        std::unique_ptr<Folder> real_;
    };

    std::unique_ptr<Folder> wrap(std::unique_ptr<Folder> folder) const {
        return folder ? std::make_unique<SlowedFolder>(*this, std::move(folder)) : nullptr;
    }

    const platform::LinuxFolderTree real_;
    const std::chrono::microseconds read_;
};

// Records when the hits come; a stop is asked for from another thread.
class TimingTarget : public finder::SearchTarget {
public:
    TimingTarget(Clock::time_point start, std::string installationHit)
        : start_(start), installationHit_(std::move(installationHit)) {}
    std::optional<double> first, installation;
    long hits = 0;
    std::atomic<bool> stop = false;

    void addHit(const std::string& hitPath) override {
        const double at = millisecondsSince(start_);
        if (!first) first = at;
        if (!installation && hitPath == installationHit_) installation = at;
        ++hits;
    }
    void enteringFolder(std::string_view) override {}
    bool stopRequested() const override { return stop; }

private:
    Clock::time_point start_;
    std::string installationHit_;
};

// A player's home on the drive: Steam in it with a second library beside it, which holds the game, and a Wine
// prefix. Gives the race file of the game.
std::string makeHome(const std::string& root, const std::string& home) {
    const std::string library = root + "/zz-library";
    const std::string game = library + "/steamapps/common/Kestrel/race.bin";
    for (const std::string& folder :
         {home + "/.local/share/Steam/steamapps/common", library + "/steamapps/common/Kestrel",
          library + "/steamapps/compatdata/4242/pfx/drive_c/users", home + "/.wine/drive_c/Program Files"})
        fs::create_directories(folder);
    writeText(home + "/.local/share/Steam/steamapps/libraryfolders.vdf",
              "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + home +
                  "/.local/share/Steam\"\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" + library + "\"\n\t}\n}\n");
    writeText(game, "");
    return game;
}

// One search in this process; prints "first", "installation", "end" and, for a stop, "stop" in milliseconds, and
// the number of hits.
int child(const std::string& root, const std::string& home, const std::string& mode, int iops, const char* group) {
    if (group && !writeText(std::string(group) + "/cgroup.procs", std::to_string(::getpid()))) return 2;
    const std::unique_ptr<platform::FolderTree> tree =
        group ? std::unique_ptr<platform::FolderTree>(std::make_unique<platform::LinuxFolderTree>())
              : std::make_unique<SlowedTree>(iops);
    const auto start = Clock::now();
    TimingTarget target(start, root + "/zz-library/steamapps/common/Kestrel/race.bin");
    std::optional<Clock::time_point> stopped;
    std::thread stopper;
    if (mode == "stop")
        stopper = std::thread([&] {
            std::this_thread::sleep_for(kStopAfter);
            stopped = Clock::now();
            target.stop = true;
        });
    const shared::Environment variables = [&](const std::string& name) -> std::optional<std::string> {
        if (name == "HOME") return home;
        return std::nullopt;
    };
    const std::vector<std::string> places = mode == "walk" ? std::vector<std::string>() : finder::gamePlaces(variables);
    finder::searchInstallations(*tree, places, {root}, "race.bin", target);
    const auto end = Clock::now();
    if (stopper.joinable()) stopper.join();
    std::printf("first %.1f\ninstallation %.1f\nend %.1f\nhits %ld\n", target.first.value_or(-1),
                target.installation.value_or(-1), millisecondsSince(start), target.hits);
    if (stopped) std::printf("stop %.1f\n", std::chrono::duration<double, std::milli>(end - *stopped).count());
    return 0;
}

// The whole disk behind the tree's file system: a limit on a partition would not hold.
std::optional<std::string> diskOf(const std::string& path) {
    struct stat st = {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    std::string device = std::to_string(major(st.st_dev)) + ":" + std::to_string(minor(st.st_dev));
    const std::string sys = "/sys/dev/block/" + device;
    if (fs::exists(sys + "/partition")) {
        std::ifstream parent(sys + "/../dev");
        if (!(parent >> device)) return std::nullopt;
    }
    return fs::exists("/sys/dev/block/" + device) ? std::optional<std::string>(device) : std::nullopt;
}

// A block-I/O group that holds reads of the tree's disk to `iops` a second, or nothing where none can be made.
std::optional<std::string> slowGroup(const std::string& root, int iops) {
    const std::optional<std::string> disk = diskOf(root);
    const std::string group = std::string(kBlockIoGroups) + "/kestrel-first-hit-" + std::to_string(::getpid());
    if (!disk || ::access(kDropCaches, W_OK) != 0 || !fs::is_directory(kBlockIoGroups) || ::mkdir(group.c_str(), 0755))
        return std::nullopt;
    if (!writeText(group + "/blkio.throttle.read_iops_device", *disk + " " + std::to_string(iops))) {
        ::rmdir(group.c_str());
        return std::nullopt;
    }
    return group;
}

void dropCaches() {
    ::sync();
    writeText(kDropCaches, "3");
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

int compare(long entries, int runs, int iops) {
    const bench::SyntheticTree synthetic(entries);
    const std::string root = *platform::resolvedFolder(synthetic.root());
    const std::string home = root + "/zz-home";
    makeHome(root, home);
    const std::optional<std::string> group = slowGroup(root, iops);
    std::printf("tree: %ld entries (%ld folders) in %s; %s\n", synthetic.entries(), synthetic.folders(), root.c_str(),
                group ? ("cold, reads of the disk held to " + std::to_string(iops) + " a second").c_str()
                      : ("warm, each listing taking one read at " + std::to_string(iops) + " a second").c_str());
    std::map<std::string, std::map<std::string, std::vector<double>>> figures; // mode, figure, runs
    std::map<std::string, long> hits;
    bool ok = true;
    for (int run = 1; run <= runs; ++run)
        for (const char* mode : {"walk", "places", "stop"}) {
            std::vector<std::string> command = {"/proc/self/exe", "--child", root, home, mode, std::to_string(iops)};
            if (group) {
                command.push_back(*group);
                dropCaches();
            }
            std::istringstream output(bench::runChild(command).output);
            std::printf("run %d, %-6s:", run, mode);
            for (std::string figure; output >> figure;) {
                double value = 0;
                output >> value;
                if (figure == "hits") {
                    if (mode != std::string("stop") && hits.count("walk") && hits["walk"] != value) {
                        std::printf(" MISMATCH: %.0f hits where the walk alone lists %ld", value, hits["walk"]);
                        ok = false;
                    }
                    hits[mode] = static_cast<long>(value);
                } else {
                    figures[mode][figure].push_back(value);
                }
                std::printf(" %s %.0f", figure.c_str(), value);
            }
            std::printf("\n");
            std::fflush(stdout);
        }
    if (group) ::rmdir(group->c_str());
    std::printf("median, and the spread (ms):\n");
    for (const auto& [mode, byFigure] : figures)
        for (const auto& [figure, values] : byFigure) {
            const auto [low, high] = std::minmax_element(values.begin(), values.end());
            std::printf("  %-6s %-12s %9.0f  (%.0f to %.0f)\n", mode.c_str(), figure.c_str(), median(values), *low,
                        *high);
        }
    const double walkToGame = median(figures["walk"]["installation"]);
    const double placesToGame = median(figures["places"]["installation"]);
    std::printf("to the installation: places first take %.3f of the walk alone's time; whole search %.2f of it\n",
                placesToGame / walkToGame, median(figures["places"]["end"]) / median(figures["walk"]["end"]));
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 6 && std::strcmp(argv[1], "--child") == 0)
        return child(argv[2], argv[3], argv[4], std::atoi(argv[5]), argc > 6 ? argv[6] : nullptr);
    // A walk of the whole tree at 200 reads a second takes about a minute.
    long entries = 24000;
    int runs = 3;
    int iops = 200;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--entries") == 0)
            entries = std::atol(argv[i + 1]);
        else if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--iops") == 0)
            iops = std::max(1, std::atoi(argv[i + 1]));
    }
    return compare(entries, runs, iops);
}
