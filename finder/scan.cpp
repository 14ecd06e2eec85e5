#include "scan.h"

#include "installation_search.h"

namespace finder {

class Scan::Target : public SearchTarget {
public:
    explicit Target(Scan& scan) : scan_(scan) {}

    // One report takes every hit found until it runs: a window that lists hits more slowly than they come takes
    // them in ever larger batches, rather than each in a turn of its own that lays out the whole list again.
    void addHit(const std::string& hitPath) override {
        Reporting& reporting = *scan_.reporting_;
        {
            std::lock_guard lock(reporting.hitsMutex);
            reporting.hits.push_back(hitPath);
            if (reporting.hits.size() > 1) return; // a report on its way takes it
        }
        scan_.post_([shared = scan_.reporting_] {
            std::vector<std::string> hits;
            {
                std::lock_guard lock(shared->hitsMutex);
                hits.swap(shared->hits);
            }
            for (const std::string& hit : hits)
                if (shared->wanted) shared->reports.hit(hit);
        });
    }
    void enteringFolder(std::string_view folderPath) override { scan_.entering(folderPath); }
    bool stopRequested() const override { return scan_.stopRequested_; }

private:
    Scan& scan_;
};

Scan::Scan(const platform::FolderTree& tree, std::function<std::vector<std::string>()> places,
           std::vector<std::string> roots, std::string fileName, Reports reports, Post post)
    : reporting_(std::make_shared<Reporting>(std::move(reports))), post_(std::move(post)) {
    // Started last, once every member the walk uses is there.
    thread_ = std::thread([this, &tree, places = std::move(places), roots = std::move(roots),
                           fileName = std::move(fileName)] { run(tree, places, roots, fileName); });
}

Scan::~Scan() {
    stop();
    thread_.join();
}

Scan::Progress Scan::progress() const {
    std::lock_guard lock(progressMutex_);
    folderWanted_ = true;
    return {folder_, foldersSearched_};
}

void Scan::run(const platform::FolderTree& tree, const std::function<std::vector<std::string>()>& places,
               const std::vector<std::string>& roots, const std::string& fileName) {
    std::exception_ptr failure;
    try {
        Target target(*this);
        searchInstallations(tree, places ? places() : std::vector<std::string>(), roots, fileName, target);
    } catch (...) {
        failure = std::current_exception();
    }
    post_([reporting = reporting_, failure] {
        if (reporting->wanted) reporting->reports.finished(failure);
    });
}

void Scan::entering(std::string_view folder) {
    constexpr std::size_t kAlwaysCopied = 4096;
    if (folder.size() <= kAlwaysCopied || folderWanted_.exchange(false)) {
        std::lock_guard lock(progressMutex_);
        folder_ = folder;
    }
    ++foldersSearched_;
}

} // namespace finder
