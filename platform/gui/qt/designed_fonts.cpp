#include "designed_fonts.h"

#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <fontconfig/fontconfig.h>

namespace platform::gui {
namespace {

// Qt merges faces of one family and style from every source and keeps one of them, not always the program's: a
// desktop's Liberation Sans 1 (Debian 12's fonts-liberation) would be drawn for some styles. So fontconfig is told
// to leave the desktop's Liberation Sans out; the program's own faces come to Qt from memory, past that rule.
void leaveOutDesktopFaces() {
    static const char rule[] = R"(<fontconfig><selectfont><rejectfont><pattern>
        <patelt name="family"><string>Liberation Sans</string></patelt>
        </pattern></rejectfont></selectfont></fontconfig>)";
    FcConfig* config = FcConfigGetCurrent();
    if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(rule), FcFalse))
        FcConfigBuildFonts(config);
}

} // namespace

void addDesignedFonts() {
    leaveOutDesktopFaces();
    for (QDirIterator faces(QStringLiteral(":/fonts")); faces.hasNext();) {
        QFile face(faces.next());
        if (face.open(QIODevice::ReadOnly)) QFontDatabase::addApplicationFontFromData(face.readAll());
    }
}

QString drawnFamily(const std::string& layoutFamily) {
    if (layoutFamily == "Arial" || layoutFamily == "MS Sans Serif") return QStringLiteral("Liberation Sans");
    return QString::fromStdString(layoutFamily);
}

} // namespace platform::gui
