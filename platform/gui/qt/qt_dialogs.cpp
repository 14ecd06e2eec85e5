#include "qt_dialogs.h"

#include "qt_look.h"
#include "work_area.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QString>
#include <sstream>
#include <vector>

namespace platform::gui {
namespace {

void showBox(QWidget* owner, QMessageBox::Icon icon, const std::string& title, const std::string& text) {
    QMessageBox box(icon, qtText(title), qtText(text), QMessageBox::Ok, owner);
    placeDialog(box);
    box.exec();
}

std::optional<std::string> runFileDialog(QWidget* owner, const FileDialogRequest& request, bool save) {
    QFileDialog dialog(owner, qtText(request.title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(qtText(qtFileFilter(request.filter)));
    dialog.setDefaultSuffix(qtText(request.defaultExtension));
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!request.fileName.empty()) dialog.selectFile(qtText(request.fileName));
    placeDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst().toStdString();
}

} // namespace

QtDialogs::QtDialogs(QWidget* owner, std::string applicationTitle)
    : owner_(owner), title_(std::move(applicationTitle)) {}

void QtDialogs::errorBox(const std::string& text) {
    showBox(owner_, QMessageBox::Critical, title_, text);
}

void QtDialogs::message(MessageKind kind, const std::string& text) {
    showBox(owner_, kind == MessageKind::Warning ? QMessageBox::Warning : QMessageBox::Critical, messageCaption(kind),
            text);
}

std::optional<std::string> QtDialogs::chooseFileToOpen(const FileDialogRequest& request) {
    return runFileDialog(owner_, request, false);
}

std::optional<std::string> QtDialogs::chooseFileToSave(const FileDialogRequest& request) {
    return runFileDialog(owner_, request, true);
}

std::string qtFileFilter(const std::string& filter) {
    std::vector<std::string> parts;
    std::stringstream in(filter);
    for (std::string part; std::getline(in, part, '|');)
        parts.push_back(part);
    std::string out;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (!out.empty()) out += ";;";
        std::string patterns = parts[i + 1];
        for (auto& c : patterns)
            if (c == ';') c = ' ';
        out += parts[i] + " (" + patterns + ")";
    }
    return out;
}

} // namespace platform::gui
