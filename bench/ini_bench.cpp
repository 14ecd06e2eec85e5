// Times the editor's two readings of INI files, the registry at start-up and "Load from file", on hostile files of
// the given size against reading each file once, and measures their peak memory against the file's size.
//   ini_bench [--megabytes N] [--runs N]
//   ini_bench --registry FILE | --settings FILE    one reading in a process of its own: its peak memory in KiB
#include "child_process.h"
#include "editor/installation_registry.h"
#include "editor/lap_settings_file.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A reading may cost this many times a plain reading of the file, and this much memory beyond the file's size.
constexpr double kRequiredRatio = 6;
constexpr long kMemoryAboveFileKiB = 16 * 1024;

struct HostileFile {
    const char* name;
    std::string path;
};

void writeFile(const std::string& path, const std::function<void(std::ofstream&)>& fill) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    fill(out);
}

std::vector<HostileFile> makeFiles(const std::string& folder, long megabytes) {
    const long size = megabytes * 1024 * 1024;
    const std::string lineEnds(1024 * 1024, '\n');
    std::vector<HostileFile> files = {{"line ends", folder + "/line-ends.ini"},
                                      {"keys at the end", folder + "/keys-at-the-end.ini"},
                                      {"one line", folder + "/one-line.ini"}};
    writeFile(files[0].path, [&](std::ofstream& out) {
        for (long n = 0; n < megabytes; ++n)
            out << lineEnds;
    });
    writeFile(files[1].path, [&](std::ofstream& out) {
        const std::string filler = "filler=a line of another tool, one of very many\n";
        for (long written = 0; written < size; written += static_cast<long>(filler.size()))
            out << filler;
        out << "[Paths]\n";
        for (int n = 1; n <= 26; ++n)
            out << "Data" << n << "=/games/kestrel-" << n << "\n";
        for (const char* section : {"short", "medium", "long"}) {
            out << "[" << section << "]\n";
            for (const char* track : {"bem", "cas", "day", "dun", "rid", "roc", "sil", "sun"})
                out << track << section[0] << "=12\n";
        }
    });
    writeFile(files[2].path, [&](std::ofstream& out) {
        out << "[Paths]\nData1=";
        const std::string run(1024 * 1024, 'x');
        for (long n = 0; n < megabytes; ++n)
            out << run;
    });
    return files;
}

void readOnce(const std::string& path) {
    std::string bytes(std::filesystem::file_size(path), '\0');
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::size_t done = 0;
    for (ssize_t n; done < bytes.size() && (n = ::read(fd, bytes.data() + done, bytes.size() - done)) > 0;)
        done += static_cast<std::size_t>(n);
    ::close(fd);
}

void readRegistry(const std::string& path) {
    editor::readInstallations(path);
}

void loadSettings(const std::string& path) {
    editor::LapTable table;
    editor::lap_settings_file::load(path, table);
}

double secondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

long peakOfChild(const char* reading, const std::string& path) {
    return std::atol(bench::runChild({"/proc/self/exe", reading, path}).output.c_str());
}

} // namespace

int main(int argc, char** argv) {
    long megabytes = 100;
    int runs = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--registry") == 0 || std::strcmp(argv[i], "--settings") == 0) {
            (std::strcmp(argv[i], "--registry") == 0 ? readRegistry : loadSettings)(argv[i + 1]);
            std::printf("%ld\n", bench::peakRssKiB());
            return 0;
        }
        if (std::strcmp(argv[i], "--megabytes") == 0)
            megabytes = std::max(1L, std::atol(argv[i + 1]));
        else if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
    }

    char folderTemplate[] = "/tmp/kestrel-ini-bench-XXXXXX";
    const std::string folder = ::mkdtemp(folderTemplate);
    const std::vector<HostileFile> files = makeFiles(folder, megabytes);
    bool ok = true;
    std::printf("%-16s %-9s %12s %12s %7s %16s\n", "file", "reading", "read once", "reading", "ratio",
                "peak above file");
    for (const HostileFile& file : files) {
        const long fileKiB = static_cast<long>(std::filesystem::file_size(file.path) / 1024);
        struct Reading {
            const char* name;
            void (*work)(const std::string&);
            const char* flag;
        };
        for (const Reading& reading :
             {Reading{"registry", readRegistry, "--registry"}, Reading{"settings", loadSettings, "--settings"}}) {
            std::vector<double> once, readings;
            readOnce(file.path); // fills the cache
            for (int run = 0; run < runs; ++run) {
                once.push_back(secondsOf([&] { readOnce(file.path); }));
                readings.push_back(secondsOf([&] { reading.work(file.path); }));
            }
            const double ratio = median(readings) / median(once);
            const long above = peakOfChild(reading.flag, file.path) - fileKiB;
            const bool fine = ratio <= kRequiredRatio && above <= kMemoryAboveFileKiB;
            ok = ok && fine;
            std::printf("%-16s %-9s %9.0f ms %9.0f ms %7.2f %12ld KiB%s\n", file.name, reading.name,
                        median(once) * 1000, median(readings) * 1000, ratio, above,
                        fine ? "" : "  TOO SLOW OR TOO LARGE");
        }
    }
    std::filesystem::remove_all(folder);
    std::printf("each reading within %.0f times a plain reading and %ld KiB above the file's size: %s\n",
                kRequiredRatio, kMemoryAboveFileKiB, ok ? "yes" : "NO");
    return ok ? 0 : 1;
}
