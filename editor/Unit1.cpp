#include "Unit1.h"

#include "installation_registry.h"
#include "lap_settings_file.h"
#include "platform/files/file_system.h"
#include "platform/files/path_parts.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/form.h"
#include "platform/process/process.h"
#include "platform/text/integer_text.h"
#include "race_data_file.h"
#include "shared/registry_location.h"
#include "track_display_names.h"

#include <vector>

namespace editor {
namespace {

constexpr const char* kSettingsFilter = "ini-File|*.ini";
constexpr const char* kWrongSizeText = "Panic! Wrong size of race.bin! Aborting!";

// The control numbered `number` (1-based) of a row of controls.
template <class Control, std::size_t N> Control& numbered(const std::array<Control*, N>& controls, int number) {
    return *controls.at(static_cast<std::size_t>(number - 1));
}

// The other cells of n's column, in increasing cell number.
template <class Visit> void forOthersInColumn(int n, Visit visit) {
    const RaceLength length = lengthOf(n);
    for (int row = 1; row <= kTrackCount; ++row)
        if (const int m = cellNumber(row, length); m != n) visit(m);
}

} // namespace

EditorEnvironment EditorEnvironment::ofThisProcess() {
    return {shared::registryPath(),
            platform::executableFolder() + platform::kSeparator + "scoutkestrel" + platform::kExecutableSuffix};
}

TForm1::TForm1(platform::gui::Dialogs& dialogs, EditorEnvironment environment)
    : dialogs_(dialogs), environment_(std::move(environment)),
      SaveDialog1(platform::gui::FileDialog::Kind::Save, "Select a file where to save to!", kSettingsFilter, "ini"),
      OpenDialog2(platform::gui::FileDialog::Kind::Open, "Select a file where to load from!", kSettingsFilter, "ini") {
    createControls();
    // An error during creation is reported like any other, and the window still opens.
    dialogs_.runUserEvent([this] { FormCreate(); });
}

TForm1::~TForm1() = default;

TForm1::Cell TForm1::cell(int n) const {
    return {numbered(trackBars_, n), numbered(edits_, n)};
}

platform::gui::Button& TForm1::button(int number) const {
    return numbered(buttons_, number);
}

platform::gui::Label& TForm1::label(int number) const {
    return numbered(labels_, number);
}

platform::gui::CheckBox& TForm1::checkBox(int column) const {
    return numbered(checkBoxes_, column);
}

bool TForm1::columnLocked(int n) const {
    return checkBox(column(lengthOf(n))).checked();
}

void TForm1::FormCreate() {
    if (!platform::fileExists(environment_.registryPath)) {
        if (!platform::startDetached(environment_.finderExecutable))
            dialogs_.message(platform::gui::MessageKind::Warning, "Unable to run ScoutKestrel!");
        endProgram();
        return;
    }
    for (const std::string& installation : readInstallations(environment_.registryPath)) {
        ListBox2->add(installation);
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
    window_->close();
}

void TForm1::countsKnown(bool known) {
    countsKnown_ = known;
    button(3).setEnabled(!choosing_ && countsKnown_);
}

void TForm1::setChoosingMode(bool choosing) {
    choosing_ = choosing;
    label(1).setVisible(!choosing);
    label(2).setVisible(!choosing);
    ListBox2->setVisible(choosing);
    label(19).setVisible(choosing);
    button(8).setVisible(choosing);
    button(8).setEnabled(choosing);
    for (int b = 2; b <= 7; ++b)
        button(b).setEnabled(!choosing);
    countsKnown(countsKnown_);
    setTabOrder();
}

// The chooser keeps Tab among its own two controls; the grid and the commands are a click or an access key away.
void TForm1::setTabOrder() {
    if (choosing_) {
        window_->setTabOrder({ListBox2, &button(8)});
        return;
    }
    std::vector<platform::gui::Control*> order;
    for (int n = 1; n <= kCellCount; ++n)
        order.insert(order.end(), {&cell(n).slider, &cell(n).box});
    order.insert(order.end(), checkBoxes_.begin(), checkBoxes_.end());
    for (int b : {4, 5, 2, 3, 1, 6, 7})
        order.push_back(&button(b));
    window_->setTabOrder(order);
}

void TForm1::enterChoosingMode() {
    setChoosingMode(true);
}

void TForm1::displayTrackNames(const std::string& installationPath) {
    for (int row = 1; row <= kTrackCount; ++row)
        if (const auto name = findTrackDisplayName(installationPath, track(row).internalName))
            label(row + 3).setText(*name); // Label4 .. Label11
}

void TForm1::setCellText(int n, const std::string& text) {
    cell(n).box.setText(text);
}

void TForm1::setCellPosition(int n, int value) {
    cell(n).slider.setPosition(value);
}

void TForm1::showLapTable() {
    // Each text is made from the count just before it is set: a locked column may have changed later counts.
    for (int n = 1; n <= kCellCount; ++n)
        setCellText(n, std::to_string(lapTable_.cell(n)));
    for (int n = 1; n <= kCellCount; ++n)
        setCellPosition(n, lapTable_.cell(n));
}

void TForm1::TrackBarChange(int n) {
    const int position = cell(n).slider.position();
    setCellText(n, std::to_string(position));
    lapTable_.set(rowOf(n), lengthOf(n), position);
    if (!columnLocked(n)) return;
    forOthersInColumn(n, [&](int m) { setCellPosition(m, position); });
    forOthersInColumn(n, [&](int m) { setCellText(m, std::to_string(position)); });
}

void TForm1::EditChange(int n) {
    const std::string text = cell(n).box.text();
    if (text.empty()) return;
    const std::int32_t value = platform::strToInt(text);
    if (value < 100) {
        lapTable_.set(rowOf(n), lengthOf(n), value);
        setCellPosition(n, value > 30 ? 30 : value);
    }
    if (!columnLocked(n)) return;
    forOthersInColumn(n, [&](int m) { setCellPosition(m, cell(n).slider.position()); });
    forOthersInColumn(n, [&](int m) { setCellText(m, cell(n).box.text()); });
}

void TForm1::restoreDefaults() {
    for (int n = 1; n <= kCellCount; ++n)
        setCellText(n, std::to_string(defaultLaps(lengthOf(n))));
    for (int n = 1; n <= kCellCount; ++n)
        setCellPosition(n, defaultLaps(lengthOf(n)));
}

void TForm1::Button1Click() {
    window_->close();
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
        lapTable_.set(rowOf(n), lengthOf(n), platform::strToInt(cell(n).box.text()));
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
        if (!ListBox2->selected(i)) continue;
        installationPath_ = ListBox2->item(i);
        setChoosingMode(false);
        displayTrackNames(installationPath_);
    }
    raceFilePath_ = race_data_file::pathIn(installationPath_);
    if (!platform::fileExists(raceFilePath_)) return;
    readAndShowLapTable();
}

} // namespace editor
