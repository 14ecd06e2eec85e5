#pragma once

#include "lap_table.h"
#include "platform/gui/file_dialog.h"
#include "platform/gui/form.h"

#include <array>
#include <memory>
#include <string>

namespace platform::gui {
class Button;
class CheckBox;
class Dialogs;
class EditBox;
class Form;
class Label;
class ListBox;
class TrackBar;
} // namespace platform::gui

namespace editor {

// What the editor touches outside itself; tests point it at temporary folders.
struct EditorEnvironment {
    std::string registryPath;
    std::string finderExecutable; // started when the registry is missing

    static EditorEnvironment ofThisProcess();
};

// The lap editor's window. Its creation runs the start-up sequence, which may decide that the program ends:
// main then asks terminated() and returns without showing the window.
class TForm1 {
public:
    TForm1(platform::gui::Dialogs& dialogs, EditorEnvironment environment);
    ~TForm1();

    bool terminated() const { return terminated_; }
    const LapTable& lapTable() const { return lapTable_; }
    const std::string& raceFilePath() const { return raceFilePath_; }
    platform::gui::Form& window() const { return *window_; }
    // The window as designed, which the program's scaling is chosen for before the window is made.
    static platform::gui::FormSettings windowSettings();

    // The controls by their numbers: Button1 .. Button8, Label1 .. Label19, CheckBox1 .. CheckBox3 and cell n's
    // TrackBar n and Edit n.
    struct Cell {
        platform::gui::TrackBar& slider;
        platform::gui::EditBox& box;
    };
    Cell cell(int n) const;
    platform::gui::Button& button(int number) const;
    platform::gui::Label& label(int number) const;
    platform::gui::CheckBox& checkBox(int column) const;
    platform::gui::ListBox& listBox2() const { return *ListBox2; }
    bool columnLocked(int n) const;

    // The grid's cell operations.
    void setCellText(int n, const std::string& text);
    void setCellPosition(int n, int value);
    void restoreDefaults();
    void showLapTable();
    void displayTrackNames(const std::string& installationPath);

    void Button1Click(); // E&xit
    void Button2Click(); // &Default
    void Button3Click(); // &Apply
    void Button4Click(); // &Load from file
    void Button5Click(); // &Save to file
    void Button6Click(); // OK, set!
    void Button7Click(); // Reset
    void Button8Click(); // the chooser's OK

private:
    void createControls();
    void createCell(int n);
    void FormCreate();
    void TrackBarChange(int n);
    void EditChange(int n);
    void enterChoosingMode();
    void setChoosingMode(bool choosing);
    void setTabOrder();
    void readAndShowLapTable();
    void countsKnown(bool known);
    void reportIfNotPatched(bool patched);
    void endProgram();

    platform::gui::Dialogs& dialogs_;
    EditorEnvironment environment_;
    std::unique_ptr<platform::gui::Form> window_;

    LapTable lapTable_;
    std::string installationPath_;
    std::string raceFilePath_;
    bool terminated_ = false;
    bool choosing_ = false;
    // After a failed read the table holds zeros or half-read counts, which Apply must not write into the game.
    bool countsKnown_ = true;

    std::array<platform::gui::TrackBar*, kCellCount> trackBars_{};
    std::array<platform::gui::EditBox*, kCellCount> edits_{};
    std::array<platform::gui::CheckBox*, 3> checkBoxes_{};
    std::array<platform::gui::Label*, 19> labels_{};
    std::array<platform::gui::Button*, 8> buttons_{};
    platform::gui::ListBox* ListBox2 = nullptr;
    platform::gui::FileDialog SaveDialog1;
    platform::gui::FileDialog OpenDialog2;
};

} // namespace editor
