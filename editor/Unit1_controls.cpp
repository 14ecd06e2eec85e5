// The editor window's controls: places, sizes, fonts and colours in pixels at 96 dpi.
#include "Unit1.h"

#include "platform/gui/controls.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/edit_box.h"
#include "platform/gui/track_bar.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace editor {
namespace {

using platform::gui::Bold;
using platform::gui::Italic;
using platform::gui::LabelLook;
using platform::gui::pixelFont;

const QColor kRed(0xFF, 0x00, 0x00);
const QColor kAqua(0x00, 0xFF, 0xFF);
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kTeal(0x00, 0x80, 0x80);

constexpr int kGridTop = 160;
constexpr int kRowPitch = 32;
constexpr std::array<int, 3> kSliderLeft = {184, 352, 520};
constexpr std::array<int, 3> kEditLeft = {296, 464, 632};

QFont arial(int pixels, int style = Bold) {
    return pixelFont("Arial", pixels, style);
}

QString name(const char* kind, int number) {
    return QString::fromLatin1(kind) + QString::number(number);
}

} // namespace

void TForm1::createControls() {
    setFont(pixelFont("MS Sans Serif", 11));

    auto label = [this](int number, QRect geometry, const std::string& text, const LabelLook& look) {
        labels_.at(static_cast<std::size_t>(number - 1)) =
            platform::gui::makeLabel(this, name("Label", number).toLatin1().constData(), geometry, text, look);
    };
    label(1, {160, 32, 361, 49}, "Tallyard - a way to set the number of laps for each track at will",
          {arial(21, Bold | Italic), kRed, kAqua, true});
    label(2, {152, 96, 377, 17}, "Made by the Tallyard project", {font()});
    label(3, {24, 128, 129, 17}, "Track", {arial(16)});
    for (int row = 1; row <= kTrackCount; ++row)
        label(row + 3, {24, kGridTop + kRowPitch * (row - 1), 129, 17}, std::string(track(row).caption), {arial(16)});
    for (RaceLength length : kRaceLengths) {
        const int c = column(length);
        label(11 + c, {192 + 168 * (c - 1), 128, 129, 17}, std::string(raceLengthInfo(length).heading), {arial(16)});
    }
    label(18, {16, 480, 657, 17}, std::string(108, '_'), {arial(11), kGreen});
    const LabelLook mirrorText{arial(13, Bold | Italic), kTeal};
    label(15, {16, 496, 657, 17},
          "This program also allows you to have a mirror in Near-Chase-View (F5). But that will remove the mirror",
          mirrorText);
    label(16, {16, 512, 657, 17},
          "in F3-view (suspension). If you want to do this change, click \"OK, set!\". You can always return to "
          "default",
          mirrorText);
    label(17, {288, 528, 137, 17}, "by clicking \"Reset\".", mirrorText);
    label(19, {80, 0, 529, 25}, "Select which Kestrel-Installation to use:", {arial(16), {}, {}, true});
    labels_[18]->hide();

    for (int n = 1; n <= kCellCount; ++n)
        createCell(n);
    for (RaceLength length : kRaceLengths) {
        const int c = column(length);
        auto* lock = new QCheckBox(QStringLiteral("Lock"), this);
        lock->setObjectName(name("CheckBox", c));
        lock->setGeometry(208 + 168 * (c - 1), 416, 73, 17);
        lock->setFont(arial(16));
        locks_.at(static_cast<std::size_t>(c - 1)) = lock;
    }

    struct ButtonDef {
        int number;
        QRect geometry;
        const char* caption;
        QFont font;
        QColor color;
        void (TForm1::*click)();
    };
    const ButtonDef buttonDefs[] = {
        {4, {24, 448, 153, 33}, "&Load from file", arial(21), {}, &TForm1::Button4Click},
        {5, {192, 448, 153, 33}, "&Save to file", arial(21), {}, &TForm1::Button5Click},
        {2, {360, 448, 81, 33}, "&Default", arial(21), {}, &TForm1::Button2Click},
        {3, {472, 448, 97, 33}, "&Apply", arial(21), {}, &TForm1::Button3Click},
        {1, {592, 448, 73, 33}, "E&xit", arial(21), {}, &TForm1::Button1Click},
        {6, {88, 536, 113, 25}, "OK, set!", arial(16, Bold | Italic), kTeal, &TForm1::Button6Click},
        {7, {480, 536, 113, 25}, "Reset", arial(16, Bold | Italic), kTeal, &TForm1::Button7Click},
        {8, {288, 96, 89, 25}, "OK", arial(16), {}, &TForm1::Button8Click},
    };
    for (const auto& def : buttonDefs) {
        auto* button = platform::gui::makeButton(this, name("Button", def.number).toLatin1().constData(), def.geometry,
                                                 def.caption, def.font, def.color);
        connect(button, &QPushButton::clicked, this,
                [this, click = def.click] { dialogs_.runUserEvent([this, click] { (this->*click)(); }); });
        buttons_.at(static_cast<std::size_t>(def.number - 1)) = button;
    }
    buttons_[7]->hide();
    buttons_[7]->setEnabled(false);

    ListBox2 = new QListWidget(this);
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    ListBox2->setGeometry(120, 24, 433, 65);
    ListBox2->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox2->setUniformItemSizes(true);
    ListBox2->hide();
}

void TForm1::createCell(int n) {
    const int row = rowOf(n);
    const auto c = static_cast<std::size_t>(column(lengthOf(n)) - 1);
    const int top = kGridTop + kRowPitch * (row - 1);

    auto* bar = new platform::gui::TrackBar(this, dialogs_, 1, 30, 3);
    bar->setObjectName(name("TrackBar", n));
    bar->setGeometry(kSliderLeft.at(c), top, 105, 25);
    bar->setChangeHandler([this, n] { TrackBarChange(n); });

    auto* edit = new platform::gui::EditBox(this, dialogs_, 2);
    edit->setObjectName(name("Edit", n));
    edit->setGeometry(kEditLeft.at(c), top, 33, 22);
    edit->setFont(arial(13));
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    edit->setChangeHandler([this, n] { EditChange(n); });

    trackBars_.at(static_cast<std::size_t>(n - 1)) = bar;
    edits_.at(static_cast<std::size_t>(n - 1)) = edit;
}

} // namespace editor
