#pragma once

#include "shared/registry_location.h"

#include <QTimer>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace platform {
class FolderTree;
class IniFile;
namespace gui {
class Dialogs;
}
} // namespace platform

namespace finder {

class Scan;

// What the finder touches outside itself; tests give a temporary config folder and roots of their own.
struct FinderEnvironment {
    shared::Environment variables;                         // decides where the registry lives
    std::function<std::vector<std::string>()> fixedDrives; // the roots the drive list shows

    static FinderEnvironment ofThisProcess();
};

// The finder's one window: the drive list, the hit list and the four commands.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    TForm1(platform::gui::Dialogs& dialogs, const platform::FolderTree& folders, FinderEnvironment environment);
    ~TForm1() override;

    bool scanning() const { return scan_ != nullptr; }

    void FormActivate();
    void Button2Click(); // &Save and Exit
    void Button1Click(); // &Go!
    void Button3Click(); // &Remove from list
    void Button4Click(); // E&xit without saving

    QLabel* Label1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QListWidget* ListBox2 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* Button3 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* Button4 = nullptr;
    // Shows that a scan is working, so that the texts of the labels above stay as they are.
    QLabel* StatusLabel = nullptr;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void fitOuterSize();
    void runCommand(void (TForm1::*command)());
    void listDrivesOnce();
    void scanFinished(std::exception_ptr failure);
    void showProgress();

    platform::gui::Dialogs& dialogs_;
    const platform::FolderTree& folders_;
    FinderEnvironment environment_;
    bool drivesListed_ = false;
    bool outerSizeFitted_ = false;
    std::unique_ptr<Scan> scan_;
    QTimer progressTimer_;
    std::unique_ptr<platform::IniFile> RegistryIni;
};

} // namespace finder
