#include "read_ahead.h"

#include <algorithm>
#include <chrono>

namespace finder {
namespace {

// How long a thread looks for what it waits for before it sleeps. A folder in the page cache is listed within tens
// of microseconds; a sleep and a wake cost two system calls and two switches, which on a virtual machine cost as
// much again.
constexpr auto kBriefWait = std::chrono::microseconds(50);

template <class Done> bool awaitBriefly(Done done) {
    const auto until = std::chrono::steady_clock::now() + kBriefWait;
    while (!done())
        if (std::chrono::steady_clock::now() >= until) return false;
    return true;
}

} // namespace

ReadAhead::ReadAhead(int readers, Limits limits, platform::EntryFilter keep,
                     std::function<bool(const platform::DosFlags&)> enter)
    : limits_(limits), keep_(std::move(keep)), enter_(std::move(enter)) {
    // Started last, once every member the readers use is there.
    for (int i = 0; i < readers; ++i)
        threads_.emplace_back([this] { serve(); });
}

ReadAhead::~ReadAhead() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
        queued_.clear();
        queuedCount_ = 0;
    }
    work_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

std::shared_ptr<ReadAhead::Reading> ReadAhead::here(std::shared_ptr<const Folder> parent, std::string name) {
    auto reading = std::make_shared<Reading>();
    reading->parent_ = std::move(parent);
    reading->name_ = std::move(name);
    return reading;
}

std::shared_ptr<ReadAhead::Reading> ReadAhead::queue(std::shared_ptr<const Folder> parent, std::string name) {
    std::shared_ptr<Reading> reading = here(std::move(parent), std::move(name));
    reading->ahead_ = true;
    ++ahead_;
    ++unfinished_;
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(reading);
        queuedCount_ = queued_.size();
    }
    work_.notify_one();
    return reading;
}

bool ReadAhead::opened(Reading& reading) {
    if (reading.ahead_) --ahead_;
    takeOrAwait(reading, Reading::Stage::Opened);
    if (reading.byWalk_) open(reading);
    if (reading.openFailure_) std::rethrow_exception(reading.openFailure_);
    return reading.opened_ && enter_(reading.flags_);
}

std::vector<platform::FolderEntry> ReadAhead::entries(Reading& reading) {
    takeOrAwait(reading, Reading::Stage::Listed);
    if (reading.byWalk_) list(reading);
    if (reading.listFailure_) std::rethrow_exception(reading.listFailure_);
    return std::move(reading.entries_);
}

void ReadAhead::takeOrAwait(Reading& reading, Reading::Stage stage) {
    if (reading.byWalk_) return;
    auto queued = Reading::Stage::Queued;
    if (reading.stage_.compare_exchange_strong(queued, Reading::Stage::Begun)) {
        reading.byWalk_ = true;
        if (reading.ahead_) --unfinished_;
        return;
    }
    if (awaitBriefly([&reading, stage] { return reading.stage_ >= stage; })) return;
    std::unique_lock lock(mutex_);
    walkWaits_ = true;
    settled_.wait(lock, [&reading, stage] { return reading.stage_ >= stage; });
    walkWaits_ = false;
}

// The stage is stored before the walk's waiting is looked at, and the walk says it waits before it looks at the
// stage: one of the two sees the other.
void ReadAhead::settle(Reading& reading, Reading::Stage stage) {
    reading.stage_ = stage;
    if (!walkWaits_) return;
    std::lock_guard lock(mutex_);
    settled_.notify_all();
}

void ReadAhead::open(Reading& reading) {
    try {
        reading.folder_ = reading.parent_->openSubfolder(reading.name_);
        if (reading.folder_) {
            reading.flags_ = reading.folder_->flags();
            reading.opened_ = true;
            if (!enter_(reading.flags_)) reading.folder_.reset();
        }
    } catch (...) {
        reading.openFailure_ = std::current_exception();
        reading.folder_.reset();
    }
    reading.parent_.reset();
}

void ReadAhead::list(Reading& reading) {
    if (!reading.folder_) return;
    try {
        reading.entries_ = reading.folder_->list(keep_);
    } catch (...) {
        reading.listFailure_ = std::current_exception();
        reading.entries_.clear();
    }
    for (const platform::FolderEntry& entry : reading.entries_) {
        if (entry.kind != platform::EntryKind::Folder) continue;
        if (reading.subfolders_.size() == limits_.perFolder || ahead_ >= limits_.ahead) break;
        auto subfolder = here(reading.folder_, entry.name);
        subfolder->ahead_ = true;
        ++ahead_;
        ++unfinished_;
        reading.subfolders_.push_back(std::move(subfolder));
    }
    if (!reading.subfolders_.empty()) {
        {
            std::lock_guard lock(mutex_);
            queued_.insert(queued_.begin(), reading.subfolders_.begin(), reading.subfolders_.end());
            queuedCount_ = queued_.size();
        }
        work_.notify_all();
    }
    const bool subfolderKept = std::any_of(reading.entries_.begin(), reading.entries_.end(),
                                           [](const auto& entry) { return entry.kind == platform::EntryKind::Folder; });
    if (!subfolderKept) reading.folder_.reset();
}

void ReadAhead::serve() {
    for (;;) {
        std::shared_ptr<Reading> reading;
        awaitBriefly([this] { return ending_ || queuedCount_ > 0; });
        {
            std::unique_lock lock(mutex_);
            work_.wait(lock, [this] { return ending_ || !queued_.empty(); });
            if (ending_) return;
            reading = std::move(queued_.front());
            queued_.pop_front();
            queuedCount_ = queued_.size();
        }
        auto queued = Reading::Stage::Queued;
        if (!reading->stage_.compare_exchange_strong(queued, Reading::Stage::Begun)) continue; // the walk's
        open(*reading);
        settle(*reading, Reading::Stage::Opened);
        list(*reading);
        --unfinished_;
        settle(*reading, Reading::Stage::Listed);
    }
}

} // namespace finder
