#pragma once

#include "editor/Unit1.h"
#include "platform/gui/edit_box.h"
#include "platform/gui/track_bar.h"
#include "race_file_fixture.h"
#include "test_support/recording_dialogs.h"
#include "test_support/temp_dir.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace editor::testing {

// A temporary registry folder and game folders, and the editor window created over them.
class EditorWindowTest : public ::testing::Test {
protected:
    test_support::TempDir dir;
    test_support::RecordingDialogs dialogs;
    std::unique_ptr<TForm1> form;

    std::string registryPath() const { return dir.file("kestrel.ini"); }

    std::string gameFolder(const std::string& name) const {
        const std::string folder = dir.file(name);
        ::mkdir(folder.c_str(), 0755);
        return folder;
    }

    void writeRegistry(const std::vector<std::string>& folders) const {
        std::string text = "[Paths]\n";
        for (std::size_t i = 0; i < folders.size(); ++i)
            text += "Data" + std::to_string(i + 1) + "=" + folders[i] + "\n";
        test_support::writeFile(registryPath(), text);
    }

    // One registered installation whose race.bin holds distinct counts; gives its race.bin path.
    std::string oneInstallation(const RaceBytes& bytes = RaceBytes().distinctCounts()) {
        const std::string folder = gameFolder("game");
        writeRegistry({folder});
        return bytes.writeTo(folder);
    }

    void create() {
        form = std::make_unique<TForm1>(dialogs, EditorEnvironment{registryPath(), dir.file("scoutkestrel")});
        if (!form->terminated()) form->show();
    }

    template <class T> T* child(const QString& name) const {
        T* w = form->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    platform::gui::EditBox* edit(int n) const { return child<platform::gui::EditBox>(QStringLiteral("Edit%1").arg(n)); }
    platform::gui::TrackBar* bar(int n) const {
        return child<platform::gui::TrackBar>(QStringLiteral("TrackBar%1").arg(n));
    }
    QCheckBox* lock(int c) const { return child<QCheckBox>(QStringLiteral("CheckBox%1").arg(c)); }
    QPushButton* button(int n) const { return child<QPushButton>(QStringLiteral("Button%1").arg(n)); }
    QLabel* label(int n) const { return child<QLabel>(QStringLiteral("Label%1").arg(n)); }
    QListWidget* list() const { return child<QListWidget>(QStringLiteral("ListBox2")); }

    void type(int n, const char* keys) {
        edit(n)->setFocus();
        QTest::keyClicks(edit(n), QString::fromLatin1(keys));
    }
    void clearBox(int n) {
        edit(n)->setFocus();
        QTest::keyClick(edit(n), Qt::Key_End);
        while (!edit(n)->text().empty())
            QTest::keyClick(edit(n), Qt::Key_Backspace);
    }
    void click(int buttonNumber) { QTest::mouseClick(button(buttonNumber), Qt::LeftButton); }
    std::int32_t count(int n) const { return form->lapTable().cell(n); }

    // Every box, slider and count of column c (1 to 3).
    void expectColumn(int c, const std::string& text, int position, std::int32_t laps) const {
        for (int row = 1; row <= kTrackCount; ++row) {
            const int n = 8 * (c - 1) + row;
            SCOPED_TRACE("cell " + std::to_string(n));
            EXPECT_EQ(edit(n)->text(), text);
            EXPECT_EQ(bar(n)->position(), position);
            EXPECT_EQ(count(n), laps);
        }
    }
};

} // namespace editor::testing
