// The editor window's controls: places, sizes, fonts and colours in pixels at 96 dpi.
#include "Unit1.h"

#include "platform/gui/form.h"

namespace editor {
namespace {

using platform::gui::Bold;
using platform::gui::Font;
using platform::gui::Italic;
using platform::gui::Look;
using platform::gui::Rect;
using platform::gui::Rgb;

constexpr Rgb kRed{0xFF, 0x00, 0x00};
constexpr Rgb kAqua{0x00, 0xFF, 0xFF};
constexpr Rgb kGreen{0x00, 0x80, 0x00};
constexpr Rgb kTeal{0x00, 0x80, 0x80};

constexpr int kGridTop = 160;
constexpr int kRowPitch = 32;
constexpr std::array<int, 3> kSliderLeft = {184, 352, 520};
constexpr std::array<int, 3> kEditLeft = {296, 464, 632};

const Font kWindowFont{"MS Sans Serif", 11};

Font arial(int pixels, int style = Bold) {
    return {"Arial", pixels, style};
}

std::string name(const char* kind, int number) {
    return kind + std::to_string(number);
}

} // namespace

platform::gui::FormSettings TForm1::windowSettings() {
    return {"Form1", "Tallyard", platform::gui::Border::Fixed, 685, 570, std::nullopt, kWindowFont};
}

void TForm1::createControls() {
    window_ = platform::gui::makeForm(windowSettings(), dialogs_);

    auto addLabel = [this](int number, Rect place, const std::string& text, const Look& look) {
        labels_.at(static_cast<std::size_t>(number - 1)) = &window_->addLabel(name("Label", number), place, text, look);
    };
    const Look mirrorText{arial(13, Bold | Italic), kTeal};
    const struct {
        int number;
        Rect place;
        const char* text;
        Look look;
    } labelDefs[] = {
        {1,
         {160, 32, 361, 49},
         "Tallyard - a way to set the number of laps for each track at will",
         {arial(21, Bold | Italic), kRed, kAqua, true}},
        {2, {152, 96, 377, 17}, "Made by the Tallyard project", {kWindowFont}},
        {3, {24, 128, 129, 17}, "Track", {arial(16)}},
        {15,
         {16, 496, 657, 17},
         "This program also allows you to have a mirror in Near-Chase-View (F5). But that will remove the mirror",
         mirrorText},
        {16,
         {16, 512, 657, 17},
         "in F3-view (suspension). If you want to do this change, click \"OK, set!\". You can always return to "
         "default",
         mirrorText},
        {17, {288, 528, 137, 17}, "by clicking \"Reset\".", mirrorText},
        {19, {80, 0, 529, 25}, "Select which Kestrel-Installation to use:", {arial(16), {}, {}, true}},
    };
    for (const auto& def : labelDefs)
        addLabel(def.number, def.place, def.text, def.look);
    for (int row = 1; row <= kTrackCount; ++row)
        addLabel(row + 3, {24, kGridTop + kRowPitch * (row - 1), 129, 17}, std::string(track(row).caption),
                 {arial(16)});
    for (RaceLength length : kRaceLengths) {
        const int c = column(length);
        addLabel(11 + c, {192 + 168 * (c - 1), 128, 129, 17}, std::string(raceLengthInfo(length).heading), {arial(16)});
    }
    addLabel(18, {16, 480, 657, 17}, std::string(108, '_'), {arial(11), kGreen});
    label(19).setVisible(false);

    for (int n = 1; n <= kCellCount; ++n)
        createCell(n);
    for (RaceLength length : kRaceLengths) {
        const int c = column(length);
        checkBoxes_.at(static_cast<std::size_t>(c - 1)) =
            &window_->addCheckBox(name("CheckBox", c), {208 + 168 * (c - 1), 416, 73, 17}, "Lock", arial(16));
    }

    const struct {
        int number;
        Rect place;
        const char* caption;
        Look look;
        void (TForm1::*click)();
    } buttonDefs[] = {
        {4, {24, 448, 153, 33}, "&Load from file", {arial(21)}, &TForm1::Button4Click},
        {5, {192, 448, 153, 33}, "&Save to file", {arial(21)}, &TForm1::Button5Click},
        {2, {360, 448, 81, 33}, "&Default", {arial(21)}, &TForm1::Button2Click},
        {3, {472, 448, 97, 33}, "&Apply", {arial(21)}, &TForm1::Button3Click},
        {1, {592, 448, 73, 33}, "E&xit", {arial(21)}, &TForm1::Button1Click},
        {6, {88, 536, 113, 25}, "OK, set!", {arial(16, Bold | Italic), kTeal}, &TForm1::Button6Click},
        {7, {480, 536, 113, 25}, "Reset", {arial(16, Bold | Italic), kTeal}, &TForm1::Button7Click},
        {8, {288, 96, 89, 25}, "OK", {arial(16)}, &TForm1::Button8Click},
    };
    for (const auto& def : buttonDefs)
        buttons_.at(static_cast<std::size_t>(def.number - 1)) =
            &window_->addButton(name("Button", def.number), def.place, def.caption, def.look,
                                [this, click = def.click] { (this->*click)(); });
    button(8).setVisible(false);
    button(8).setEnabled(false);

    ListBox2 = &window_->addListBox("ListBox2", {120, 24, 433, 65});
    ListBox2->setVisible(false);
    setTabOrder();
}

void TForm1::createCell(int n) {
    const int row = rowOf(n);
    const auto c = static_cast<std::size_t>(column(lengthOf(n)) - 1);
    const int top = kGridTop + kRowPitch * (row - 1);

    auto& bar = window_->addTrackBar(name("TrackBar", n), {kSliderLeft.at(c), top, 105, 25}, {1, 30, 3});
    bar.setChangeHandler([this, n] { TrackBarChange(n); });
    auto& edit = window_->addEditBox(name("Edit", n), {kEditLeft.at(c), top, 33, 22}, arial(13), 2);
    edit.setChangeHandler([this, n] { EditChange(n); });

    trackBars_.at(static_cast<std::size_t>(n - 1)) = &bar;
    edits_.at(static_cast<std::size_t>(n - 1)) = &edit;
}

} // namespace editor
