#include "path_list.h"

#include <QListWidget>

namespace platform::gui {

void addPath(QListWidget* list, const std::string& path) {
    auto* item = new QListWidgetItem(QString::fromStdString(path), list);
    item->setData(Qt::UserRole, QByteArray::fromStdString(path));
}

std::string pathAt(const QListWidget* list, int row) {
    return list->item(row)->data(Qt::UserRole).toByteArray().toStdString();
}

} // namespace platform::gui
