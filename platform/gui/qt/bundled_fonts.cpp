#include "bundled_fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

namespace platform::gui {

void addBundledFonts() {
    const QString arial = QFontInfo(QFont(QStringLiteral("Arial"))).family();
    for (const QString& twin : {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")})
        if (arial.startsWith(twin)) return;
    const QDir fonts(QCoreApplication::applicationDirPath() + QStringLiteral("/../fonts"));
    for (const QString& file : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(fonts.filePath(file));
}

} // namespace platform::gui
