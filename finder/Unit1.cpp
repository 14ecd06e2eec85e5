#include "Unit1.h"

#include "game_places.h"
#include "hit_folder.h"
#include "platform/drives/local_drives.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/form.h"
#include "platform/ini/ini_file.h"
#include "registry_saving.h"
#include "scan.h"

#include <utility>

namespace finder {
namespace {

constexpr const char* kRaceFileName = "race.bin";
constexpr int kProgressInterval = 100; // milliseconds

std::string foldersSearched(long long count) {
    return count == 1 ? "1 folder searched" : std::to_string(count) + " folders searched";
}

} // namespace

FinderEnvironment FinderEnvironment::ofThisProcess() {
    return {shared::processEnvironment, [] { return platform::localDrives(); },
            [] { return finder::gamePlaces(shared::processEnvironment); }};
}

TForm1::TForm1(platform::gui::Dialogs& dialogs, const platform::FolderTree& folders, FinderEnvironment environment)
    : dialogs_(dialogs), folders_(folders), environment_(std::move(environment)) {
    createControls();
    window_->setActivationHandler([this] { FormActivate(); });
    window_->setCloseHandler([this] { stopScan(); });
}

// Out of line, where Scan is complete: its destructor stops the walk and waits for it.
TForm1::~TForm1() = default;

void TForm1::FormActivate() {
    listDrivesOnce();
}

// Activation may never come (a window manager that keeps a started program from taking the focus), or come after
// a click on Go!; either way the drives are listed once, before the first scan.
void TForm1::listDrivesOnce() {
    if (std::exchange(drivesListed_, true)) return;
    for (const std::string& root : environment_.localDrives())
        ListBox1->add(root);
}

void TForm1::Button1Click() {
    listDrivesOnce();
    Label1->setText(ListBox1->count() < 2 ? "Please wait while i scan your drive for Kestrel installations!"
                                          : "Please wait while i scan your drives for Kestrel installations!");
    // A scan lists what is there now; adding to an earlier scan's hits would list every installation twice.
    ListBox2->clear();
    std::vector<std::string> roots;
    for (int row = ListBox1->count() - 1; row >= 0; --row)
        roots.push_back(ListBox1->item(row));
    scan_ = std::make_unique<Scan>(folders_, environment_.gamePlaces, std::move(roots), kRaceFileName,
                                   Scan::Reports{[this](const std::string& hit) { ListBox2->add(hit); },
                                                 [this](std::exception_ptr failure) { scanEnded(failure); }},
                                   [this](std::function<void()> report) { window_->post(std::move(report)); });
    showProgress();
    window_->startTimer(kProgressInterval, [this] { showProgress(); });
}

// The scan has ended: searched everything, ended by an error, or stopped by a command.
void TForm1::scanEnded(std::exception_ptr failure) {
    window_->stopTimer();
    const long long searched = scan_->progress().foldersSearched;
    const bool complete = !failure && !scan_->stopped();
    endedScan_ = std::move(scan_);
    StatusLabel->setText(foldersSearched(searched));
    if (complete) {
        Label1->setText("Select the entries you do not want to appear in the kestrel.ini!");
        Label4->setText("Then click \"Remove from list\"!");
        return;
    }
    // The scan no longer runs, and what it did not reach may hold more installations.
    Label1->setText("The search stopped early: the list may be incomplete!");
    // Reported like an error of any command.
    if (failure) dialogs_.runUserEvent([failure] { std::rethrow_exception(failure); });
}

// Saving and leaving do not wait for a scan: it stops, and they take the hits listed so far; those still on their
// way are dropped.
void TForm1::stopScan() {
    if (!scan_) return;
    scan_->stop();
    scanEnded(nullptr);
}

void TForm1::showProgress() {
    if (!scan_) return;
    const Scan::Progress progress = scan_->progress();
    const std::string count = " (" + foldersSearched(progress.foldersSearched) + ")";
    std::string text = "Searching";
    // Before the walk has reached its first folder there is no folder to name.
    if (!progress.folder.empty()) {
        const int room = StatusLabel->place().width - StatusLabel->textWidth(text + " " + count);
        text += " " + StatusLabel->elideMiddle(progress.folder, room);
    }
    StatusLabel->setText(text + count);
}

void TForm1::Button3Click() {
    for (int row = ListBox2->count() - 1; row >= 0; --row)
        if (ListBox2->selected(row)) ListBox2->remove(row);
}

void TForm1::Button2Click() {
    stopScan();
    RegistryIni = std::make_unique<platform::IniFile>(shared::registryPath(environment_.variables));
    std::vector<std::string> installations;
    for (int row = 0; row < ListBox2->count(); ++row)
        installations.push_back(folderOfHit(ListBox2->item(row)));
    saveInstallations(*RegistryIni, installations);
    window_->close();
}

void TForm1::Button4Click() {
    stopScan();
    window_->close();
}

} // namespace finder
