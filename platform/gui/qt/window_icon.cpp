// Linked into a program together with its icon's resources: as soon as the application object exists, every
// window of the program carries the icon, in each size rendered from packaging/icons/<program>.svg.
#include <QDirIterator>
#include <QGuiApplication>
#include <QIcon>

namespace {

void installWindowIcon() {
    QIcon icon;
    for (QDirIterator sizes(QStringLiteral(":/icons/" KESTREL_ICON)); sizes.hasNext();)
        icon.addFile(sizes.next());
    QGuiApplication::setWindowIcon(icon);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installWindowIcon)
