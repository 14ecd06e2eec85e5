#pragma once

#include <string>

class QListWidget;

namespace platform::gui {

// Paths are bytes: the text a list shows may have lost some of them, the item keeps them all.
void addPath(QListWidget* list, const std::string& path);
std::string pathAt(const QListWidget* list, int row);

} // namespace platform::gui
