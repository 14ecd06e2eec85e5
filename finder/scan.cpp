#include "scan.h"

#include "search_folder.h"

#include <QMetaObject>
#include <QObject>

namespace finder {

class Scan::Target : public SearchTarget {
public:
    Target(Scan& scan, QObject* receiver, std::shared_ptr<const Reports> reports)
        : scan_(scan), receiver_(receiver), reports_(std::move(reports)) {}

    void addHit(const std::string& hitPath) override {
        // Queued calls from one thread to one receiver arrive in the order they were made: the walk's order.
        QMetaObject::invokeMethod(
            receiver_, [reports = reports_, hitPath] { reports->hit(hitPath); }, Qt::QueuedConnection);
    }
    void enteringFolder(std::string_view folderPath) override { scan_.entering(folderPath); }
    bool stopRequested() const override { return scan_.stopRequested_; }

private:
    Scan& scan_;
    QObject* receiver_;
    std::shared_ptr<const Reports> reports_;
};

Scan::Scan(const platform::FolderTree& tree, std::vector<std::string> roots, std::string fileName, QObject* receiver,
           Reports reports)
    : thread_([this, &tree, roots = std::move(roots), fileName = std::move(fileName), receiver,
               reports = std::make_shared<const Reports>(std::move(reports))] {
          run(tree, roots, fileName, receiver, reports);
      }) {}

Scan::~Scan() {
    stop();
    thread_.join();
}

Scan::Progress Scan::progress() const {
    std::lock_guard lock(progressMutex_);
    folderWanted_ = true;
    return {folder_, foldersSearched_};
}

void Scan::run(const platform::FolderTree& tree, const std::vector<std::string>& roots, const std::string& fileName,
               QObject* receiver, std::shared_ptr<const Reports> reports) {
    std::exception_ptr failure;
    try {
        Target target(*this, receiver, reports);
        for (const std::string& root : roots) {
            if (stopRequested_) break;
            SearchFolder(tree, root, fileName, target, true);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    QMetaObject::invokeMethod(
        receiver, [reports, failure] { reports->finished(failure); }, Qt::QueuedConnection);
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
