#include "Unit1.h"

#include "hit_folder.h"
#include "platform/fixed_drives.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/path_list.h"
#include "platform/ini_file.h"
#include "registry_saving.h"
#include "scan.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QMoveEvent>
#include <QPushButton>
#include <utility>

namespace finder {
namespace {

constexpr const char* kRaceFileName = "race.bin";
constexpr QSize kOuterSize(696, 480);

QString foldersSearched(long long count) {
    return count == 1 ? QStringLiteral("1 folder searched") : QStringLiteral("%1 folders searched").arg(count);
}

} // namespace

using platform::gui::addPath;
using platform::gui::pathAt;

FinderEnvironment FinderEnvironment::ofThisProcess() {
    return {shared::processEnvironment, [] { return platform::fixedDrives(); }};
}

TForm1::TForm1(platform::gui::Dialogs& dialogs, const platform::FolderTree& folders, FinderEnvironment environment)
    : dialogs_(dialogs), folders_(folders), environment_(std::move(environment)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Scout Kestrel!"));
    move(254, 204);
    resize(kOuterSize);
    createControls();
    progressTimer_.setInterval(100);
    connect(&progressTimer_, &QTimer::timeout, this, &TForm1::showProgress);
}

// Out of line, where Scan is complete: its destructor stops the walk and waits for it.
TForm1::~TForm1() = default;

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QTimer::singleShot(0, this, &TForm1::fitOuterSize);
}

// A window manager frames the window some time after it is shown, and it arrives at its place then.
void TForm1::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    fitOuterSize();
}

// The size is the outer one, frame included; the frame is known only once a window manager has put one around
// the window, and without one there is none. Fitted once: later the size is the user's.
void TForm1::fitOuterSize() {
    if (outerSizeFitted_ || !isVisible()) return;
    const QSize frame = frameGeometry().size() - size();
    if (frame.isNull()) return;
    outerSizeFitted_ = true;
    resize(kOuterSize - frame);
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        dialogs_.runUserEvent([this] { FormActivate(); });
    QWidget::changeEvent(event);
}

// Closing is the one thing a scan does not hold back: the walk is told to stop, and the program ends once it has.
void TForm1::closeEvent(QCloseEvent* event) {
    if (scan_) scan_->stop();
    QWidget::closeEvent(event);
}

// The buttons stay enabled throughout; while a scan runs their clicks are dropped, so the hit list never
// changes under a command.
void TForm1::runCommand(void (TForm1::*command)()) {
    if (scanning()) return;
    dialogs_.runUserEvent([this, command] { (this->*command)(); });
}

void TForm1::FormActivate() {
    listDrivesOnce();
}

// Activation may never come (a window manager that keeps a started program from taking the focus), or come after
// a click on Go!; either way the drives are listed once, before the first scan.
void TForm1::listDrivesOnce() {
    if (std::exchange(drivesListed_, true)) return;
    for (const std::string& root : environment_.fixedDrives())
        addPath(ListBox1, root);
}

void TForm1::Button1Click() {
    listDrivesOnce();
    Label1->setText(ListBox1->count() < 2
                        ? QStringLiteral("Please wait while i scan your drive for Kestrel installations!")
                        : QStringLiteral("Please wait while i scan your drives for Kestrel installations!"));
    // A scan lists what is there now; adding to an earlier scan's hits would list every installation twice.
    ListBox2->clear();
    std::vector<std::string> roots;
    for (int row = ListBox1->count() - 1; row >= 0; --row)
        roots.push_back(pathAt(ListBox1, row));
    scan_ = std::make_unique<Scan>(folders_, std::move(roots), kRaceFileName, this,
                                   Scan::Reports{[this](const std::string& hit) { addPath(ListBox2, hit); },
                                                 [this](std::exception_ptr failure) { scanFinished(failure); }});
    showProgress();
    progressTimer_.start();
}

void TForm1::scanFinished(std::exception_ptr failure) {
    progressTimer_.stop();
    const long long searched = scan_->progress().foldersSearched;
    const bool stopped = scan_->stopped();
    scan_.reset();
    StatusLabel->setText(foldersSearched(searched));
    if (stopped) return;
    if (failure) {
        // Reported like an error of any command; the wait text stays, as the scan did not finish.
        dialogs_.runUserEvent([failure] { std::rethrow_exception(failure); });
        return;
    }
    Label1->setText(QStringLiteral("Select the entries you do not want to appear in the kestrel.ini!"));
    Label4->setText(QStringLiteral("Then click \"Remove from list\"!"));
}

void TForm1::showProgress() {
    if (!scan_) return;
    const Scan::Progress progress = scan_->progress();
    const QString count = QStringLiteral(" (%1)").arg(foldersSearched(progress.foldersSearched));
    QString text = QStringLiteral("Searching");
    // Before the walk has reached its first folder there is no folder to name.
    if (!progress.folder.empty()) {
        const QFontMetrics metrics = StatusLabel->fontMetrics();
        const int room = StatusLabel->width() - metrics.horizontalAdvance(text + QLatin1Char(' ') + count);
        text += QLatin1Char(' ') + metrics.elidedText(QString::fromStdString(progress.folder), Qt::ElideMiddle, room);
    }
    StatusLabel->setText(text + count);
}

void TForm1::Button3Click() {
    // Collected first: Qt selects a neighbour of a removed entry, which must not be removed in turn.
    std::vector<int> selected;
    for (int row = 0; row < ListBox2->count(); ++row)
        if (ListBox2->item(row)->isSelected()) selected.push_back(row);
    for (auto row = selected.rbegin(); row != selected.rend(); ++row)
        delete ListBox2->takeItem(*row);
    if (!selected.empty()) ListBox2->setCurrentRow(-1);
}

void TForm1::Button2Click() {
    RegistryIni = std::make_unique<platform::IniFile>(shared::registryPath(environment_.variables));
    std::vector<std::string> installations;
    for (int row = 0; row < ListBox2->count(); ++row)
        installations.push_back(hitFolder(pathAt(ListBox2, row)));
    saveInstallations(*RegistryIni, installations);
    close();
}

void TForm1::Button4Click() {
    close();
}

} // namespace finder
