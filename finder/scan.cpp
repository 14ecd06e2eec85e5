#include "scan.h"

#include "search_folder.h"

namespace finder {

class Scan::Target : public SearchTarget {
public:
    explicit Target(Scan& scan) : scan_(scan) {}

    void addHit(const std::string& hitPath) override {
        scan_.post_([reports = scan_.reports_, hitPath] { reports->hit(hitPath); });
    }
    void enteringFolder(std::string_view folderPath) override { scan_.entering(folderPath); }
    bool stopRequested() const override { return scan_.stopRequested_; }

private:
    Scan& scan_;
};

Scan::Scan(const platform::FolderTree& tree, std::vector<std::string> roots, std::string fileName, Reports reports,
           Post post)
    : reports_(std::make_shared<const Reports>(std::move(reports))), post_(std::move(post)) {
    // Started last, once every member the walk uses is there.
    thread_ = std::thread(
        [this, &tree, roots = std::move(roots), fileName = std::move(fileName)] { run(tree, roots, fileName); });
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

void Scan::run(const platform::FolderTree& tree, const std::vector<std::string>& roots, const std::string& fileName) {
    std::exception_ptr failure;
    try {
        Target target(*this);
        for (const std::string& root : roots) {
            if (stopRequested_) break;
            SearchFolder(tree, root, fileName, target, true);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    post_([reports = reports_, failure] { reports->finished(failure); });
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
