#include "Unit1.h"

#include "installation_registry.h"
#include "lap_settings_file.h"
#include "platform/file_system.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/edit_box.h"
#include "platform/gui/path_list.h"
#include "platform/gui/track_bar.h"
#include "platform/integer_text.h"
#include "platform/process.h"
#include "race_data_file.h"
#include "shared/registry_location.h"
#include "track_display_names.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

namespace editor {
namespace {

constexpr const char* kSettingsFilter = "ini-File|*.ini";
constexpr const char* kWrongSizeText = "Panic! Wrong size of race.bin! Aborting!";

template <class Control> Control* at(const std::array<Control*, kCellCount>& cells, int n) {
    return cells.at(static_cast<std::size_t>(n - 1));
}

// The other cells of n's column, in increasing cell number.
template <class Visit> void forOthersInColumn(int n, Visit visit) {
    const RaceLength length = lengthOf(n);
    for (int row = 1; row <= kTrackCount; ++row)
        if (const int m = cellNumber(row, length); m != n) visit(m);
}

} // namespace

EditorEnvironment EditorEnvironment::ofThisProcess() {
    return {shared::registryPath(), platform::executableFolder() + "/scoutkestrel"};
}

TForm1::TForm1(platform::gui::Dialogs& dialogs, EditorEnvironment environment)
    : dialogs_(dialogs), environment_(std::move(environment)),
      SaveDialog1(platform::gui::FileDialog::Kind::Save, "Select a file where to save to!", kSettingsFilter, "ini"),
      OpenDialog2(platform::gui::FileDialog::Kind::Open, "Select a file where to load from!", kSettingsFilter, "ini") {
    setWindowTitle(QStringLiteral("Tallyard"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(685, 570);
    createControls();
    // An error during creation is reported like any other, and the window still opens.
    dialogs_.runUserEvent([this] { FormCreate(); });
}

void TForm1::showEvent(QShowEvent* event) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    QWidget::showEvent(event);
}

void TForm1::FormCreate() {
    if (!platform::fileExists(environment_.registryPath)) {
        if (!platform::startDetached(environment_.finderExecutable))
            dialogs_.message(platform::gui::MessageKind::Warning, "Unable to run ScoutKestrel!");
        endProgram();
        return;
    }
    for (const std::string& installation : readInstallations(environment_.registryPath)) {
        platform::gui::addPath(ListBox2, installation);
        installationPath_ = installation;
    }
    if (ListBox2->count() >= 2) {
        enterChoosingMode();
        return;
    }
    raceFilePath_ = race_data_file::pathIn(installationPath_);
    if (!platform::fileExists(raceFilePath_)) return;
    readAndShowLapTable();
    if (!terminated_) displayTrackNames(installationPath_);
}

// Measures, reads and shows the counts of the current race file; a file of the wrong length ends the program.
void TForm1::readAndShowLapTable() {
    countsKnown(false);
    if (race_data_file::fileSize(raceFilePath_) != race_data_file::kExpectedSize) {
        dialogs_.message(platform::gui::MessageKind::Error, kWrongSizeText);
        endProgram();
        return;
    }
    race_data_file::readLapTable(raceFilePath_, lapTable_);
    showLapTable();
    countsKnown(true);
}

void TForm1::endProgram() {
    terminated_ = true;
    close();
}

void TForm1::countsKnown(bool known) {
    countsKnown_ = known;
    buttons_[2]->setEnabled(!choosing_ && countsKnown_);
}

void TForm1::setChoosingMode(bool choosing) {
    choosing_ = choosing;
    labels_[0]->setVisible(!choosing);
    labels_[1]->setVisible(!choosing);
    ListBox2->setVisible(choosing);
    labels_[18]->setVisible(choosing);
    buttons_[7]->setVisible(choosing);
    buttons_[7]->setEnabled(choosing);
    for (int b = 2; b <= 7; ++b)
        buttons_.at(static_cast<std::size_t>(b - 1))->setEnabled(!choosing);
    countsKnown(countsKnown_);
}

void TForm1::enterChoosingMode() {
    setChoosingMode(true);
}

QLabel* TForm1::trackLabel(int row) const {
    return labels_.at(static_cast<std::size_t>(row + 2));
}

void TForm1::displayTrackNames(const std::string& installationPath) {
    for (int row = 1; row <= kTrackCount; ++row)
        if (const auto name = findTrackDisplayName(installationPath, track(row).internalName))
            trackLabel(row)->setText(QString::fromStdString(*name));
}

void TForm1::setCellText(int n, const std::string& text) {
    at(edits_, n)->setText(text);
}

void TForm1::setCellPosition(int n, int value) {
    at(trackBars_, n)->setPosition(value);
}

void TForm1::showLapTable() {
    // Each text is made from the count just before it is set: a locked column may have changed later counts.
    for (int n = 1; n <= kCellCount; ++n)
        setCellText(n, std::to_string(lapTable_.cell(n)));
    for (int n = 1; n <= kCellCount; ++n)
        setCellPosition(n, lapTable_.cell(n));
}

void TForm1::TrackBarChange(int n) {
    const int position = at(trackBars_, n)->position();
    setCellText(n, std::to_string(position));
    lapTable_.set(rowOf(n), lengthOf(n), position);
    if (!locks_.at(static_cast<std::size_t>(column(lengthOf(n)) - 1))->isChecked()) return;
    forOthersInColumn(n, [&](int m) { setCellPosition(m, position); });
    forOthersInColumn(n, [&](int m) { setCellText(m, std::to_string(position)); });
}

void TForm1::EditChange(int n) {
    const std::string text = at(edits_, n)->text();
    if (text.empty()) return;
    const std::int32_t value = platform::strToInt(text);
    if (value < 100) {
        lapTable_.set(rowOf(n), lengthOf(n), value);
        setCellPosition(n, value > 30 ? 30 : value);
    }
    if (!locks_.at(static_cast<std::size_t>(column(lengthOf(n)) - 1))->isChecked()) return;
    forOthersInColumn(n, [&](int m) { setCellPosition(m, at(trackBars_, n)->position()); });
    forOthersInColumn(n, [&](int m) { setCellText(m, at(edits_, n)->text()); });
}

void TForm1::restoreDefaults() {
    for (int n = 1; n <= kCellCount; ++n)
        setCellText(n, std::to_string(defaultLaps(lengthOf(n))));
    for (int n = 1; n <= kCellCount; ++n)
        setCellPosition(n, defaultLaps(lengthOf(n)));
}

void TForm1::Button1Click() {
    close();
}

void TForm1::Button2Click() {
    restoreDefaults();
    countsKnown(true);
}

// A race file that is no longer the game's (cut short, grown, replaced) is left alone, and the window stays open.
void TForm1::reportIfNotPatched(bool patched) {
    if (!patched) dialogs_.message(platform::gui::MessageKind::Error, kWrongSizeText);
}

void TForm1::Button3Click() {
    reportIfNotPatched(race_data_file::writeLapTable(raceFilePath_, lapTable_));
}

void TForm1::Button6Click() {
    reportIfNotPatched(race_data_file::writeMirrorSetting(raceFilePath_, race_data_file::kMirrorInNearChase));
}

void TForm1::Button7Click() {
    reportIfNotPatched(race_data_file::writeMirrorSetting(raceFilePath_, race_data_file::kMirrorDefault));
}

void TForm1::Button5Click() {
    if (!SaveDialog1.execute(dialogs_)) return;
    for (int n = 1; n <= kCellCount; ++n)
        lapTable_.set(rowOf(n), lengthOf(n), platform::strToInt(at(edits_, n)->text()));
    lap_settings_file::save(SaveDialog1.fileName(), lapTable_);
}

void TForm1::Button4Click() {
    if (!OpenDialog2.execute(dialogs_)) return;
    lap_settings_file::load(OpenDialog2.fileName(), lapTable_);
    showLapTable();
    countsKnown(true);
}

void TForm1::Button8Click() {
    for (int i = ListBox2->count() - 1; i >= 0; --i) {
        if (!ListBox2->item(i)->isSelected()) continue;
        installationPath_ = platform::gui::pathAt(ListBox2, i);
        setChoosingMode(false);
        displayTrackNames(installationPath_);
    }
    raceFilePath_ = race_data_file::pathIn(installationPath_);
    if (!platform::fileExists(raceFilePath_)) return;
    readAndShowLapTable();
}

} // namespace editor
