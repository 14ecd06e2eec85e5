#pragma once

#include "platform/gui/form.h"
#include "shared/registry_location.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class FolderTree;
class IniFile;
namespace gui {
class Button;
class Dialogs;
class Form;
class Label;
class ListBox;
} // namespace gui
} // namespace platform

namespace finder {

class Scan;

// What the finder touches outside itself; tests give a temporary config folder and roots of their own.
struct FinderEnvironment {
    shared::Environment variables;                         // decides where the registry lives
    std::function<std::vector<std::string>()> localDrives; // the roots the drive list shows
    std::function<std::vector<std::string>()> gamePlaces;  // searched first; none where it is not given

    static FinderEnvironment ofThisProcess();
};

// The finder's one window: the drive list, the hit list and the four commands.
class TForm1 {
public:
    TForm1(platform::gui::Dialogs& dialogs, const platform::FolderTree& folders, FinderEnvironment environment);
    ~TForm1();

    bool scanning() const { return scan_ != nullptr; }
    platform::gui::Form& window() const { return *window_; }
    // The window as designed, which the program's scaling is chosen for before the window is made.
    static platform::gui::FormSettings windowSettings();

    void FormActivate();
    void Button2Click(); // &Save and Exit
    void Button1Click(); // &Go!
    void Button3Click(); // &Remove from list
    void Button4Click(); // E&xit without saving

    platform::gui::Label* Label1 = nullptr;
    platform::gui::Button* Button1 = nullptr;
    platform::gui::Button* Button2 = nullptr;
    platform::gui::ListBox* ListBox1 = nullptr;
    platform::gui::ListBox* ListBox2 = nullptr;
    platform::gui::Label* Label2 = nullptr;
    platform::gui::Label* Label3 = nullptr;
    platform::gui::Button* Button3 = nullptr;
    platform::gui::Label* Label4 = nullptr;
    platform::gui::Button* Button4 = nullptr;
    // Shows that a scan is working, so that the texts of the labels above stay as they are.
    platform::gui::Label* StatusLabel = nullptr;

private:
    void createControls();
    void listDrivesOnce();
    void scanEnded(std::exception_ptr failure);
    void stopScan();
    void showProgress();

    platform::gui::Dialogs& dialogs_;
    const platform::FolderTree& folders_;
    FinderEnvironment environment_;
    bool drivesListed_ = false;
    // Before the scan: the scan's thread posts to the window, so it must end before the window goes.
    std::unique_ptr<platform::gui::Form> window_;
    std::unique_ptr<Scan> scan_;
    // The last scan that ended. Told to stop, it may still wait for reads it has asked of the disk: on a slow disk
    // with many readers, seconds, which no command waits for.
    std::unique_ptr<Scan> endedScan_;
    std::unique_ptr<platform::IniFile> RegistryIni;
};

} // namespace finder
