// The windows draw the Liberation Sans faces that the program carries, whatever fonts the desktop offers: the
// window tests run once with the machine's fonts and once where fontconfig offers only DejaVu.
#include "platform/gui/qt/qt_look.h"

#include <QFile>
#include <QRawFont>
#include <gtest/gtest.h>

namespace platform::gui {
namespace {

QByteArray carried(const char* face) {
    QFile file(QStringLiteral(":/fonts/LiberationSans-") + QLatin1StringView(face) + QStringLiteral(".ttf"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << face << " is not carried";
    return file.readAll();
}

TEST(DesignedFontsTest, TheLayoutsFontsAreDrawnInTheCarriedFaces) {
    const struct {
        int style;
        const char* face;
    } faces[] = {{Regular, "Regular"}, {Bold, "Bold"}, {Italic, "Italic"}, {Bold | Italic, "BoldItalic"}};
    for (const char* family : {"Arial", "MS Sans Serif"}) {
        for (const auto& f : faces) {
            SCOPED_TRACE(std::string(family) + " " + f.face);
            const QRawFont drawn = QRawFont::fromFont(qtFont({family, 13, f.style}));
            const QRawFont wanted(carried(f.face), 13);
            ASSERT_TRUE(drawn.isValid() && wanted.isValid());
            // The naming table holds the family, the face and the font's version.
            EXPECT_EQ(drawn.fontTable("name"), wanted.fontTable("name"));
            EXPECT_EQ(drawn.fontTable("head"), wanted.fontTable("head"));
        }
    }
}

} // namespace
} // namespace platform::gui
