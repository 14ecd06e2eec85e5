#include "qt_controls.h"

#include "limited_line_edit.h"
#include "platform/gui/scaling.h"
#include "qt_look.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>
#include <optional>

namespace platform::gui {
namespace {

template <class W> W* named(W* widget, const std::string& name) {
    widget->setObjectName(qtText(name));
    return widget;
}

QSize ceiled(QSizeF size) {
    return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

void setColor(QWidget* widget, QPalette::ColorRole role, const std::optional<Rgb>& color) {
    if (!color) return;
    QPalette palette = widget->palette();
    palette.setColor(role, qtColor(*color));
    widget->setPalette(palette);
}

} // namespace

QWidget* widgetOf(const Control& control) {
    return dynamic_cast<const QtWidgetHolder&>(control).widget();
}

QtLabel::QtLabel(QWidget* parent, Dialogs& dialogs, const std::string& name, Rect place, const std::string& text,
                 const Look& look)
    : QtControl(named(new QLabel(qtText(text), parent), name), place, look.font, dialogs, name) {
    widget_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    widget_->setTextFormat(Qt::PlainText);
    widget_->setWordWrap(look.wordWrap);
    setColor(widget_, QPalette::WindowText, look.color);
    setColor(widget_, QPalette::Window, look.background);
    widget_->setAutoFillBackground(look.background.has_value());
}

std::string QtLabel::text() const {
    return widget_->text().toStdString();
}

void QtLabel::setText(const std::string& text) {
    widget_->setText(qtText(text));
    fitText();
}

// Widths in pixels at 96 dpi, as the layouts give them, whatever the scaling the window is laid out at.
int QtLabel::textWidth(const std::string& text) const {
    return designWidth(QFontMetricsF(widget_->font()).horizontalAdvance(qtText(text)));
}

std::string QtLabel::elideMiddle(const std::string& text, int width) const {
    return widget_->fontMetrics().elidedText(qtText(text), Qt::ElideMiddle, scaled(width, dpi())).toStdString();
}

Size QtLabel::needed(const Rect& box) const {
    if (widget_->wordWrap()) return {0, widget_->heightForWidth(box.width)};
    const QSize size = ceiled(QFontMetricsF(widget_->font()).size(Qt::TextSingleLine, widget_->text()));
    return {size.width(), size.height()};
}

QtButton::QtButton(QWidget* parent, Dialogs& dialogs, const std::string& name, Rect place, const std::string& caption,
                   const Look& look, std::function<void()> click)
    : QtControl(named(new QPushButton(qtText(caption), parent), name), place, look.font, dialogs, name,
                std::move(click)) {
    widget_->setAutoDefault(false);
    setColor(widget_, QPalette::ButtonText, look.color);
    QObject::connect(widget_, &QPushButton::clicked, widget_, [this] { userClicked(); });
}

std::string QtButton::caption() const {
    return widget_->text().toStdString();
}

// The caption in the room that the style leaves inside the button's frame and margins.
Size QtButton::needed(const Rect& box) const {
    QStyleOptionButton option;
    option.initFrom(widget_);
    option.rect = QRect(0, 0, box.width, box.height);
    option.text = widget_->text();
    const QRect room = widget_->style()->subElementRect(QStyle::SE_PushButtonContents, &option, widget_);
    const QSize text = ceiled(QFontMetricsF(widget_->font()).size(Qt::TextShowMnemonic, widget_->text()));
    return {text.width() + box.width - room.width(), text.height() + box.height - room.height()};
}

QtCheckBox::QtCheckBox(QWidget* parent, Dialogs& dialogs, const std::string& name, Rect place,
                       const std::string& caption, const Font& font)
    : QtControl(named(new QCheckBox(qtText(caption), parent), name), place, font, dialogs, name) {}

std::string QtCheckBox::caption() const {
    return widget_->text().toStdString();
}

bool QtCheckBox::checked() const {
    return widget_->isChecked();
}

void QtCheckBox::setChecked(bool checked) {
    widget_->setChecked(checked);
}

// The box, the gap and the caption, as the style lays them out.
Size QtCheckBox::needed(const Rect& /*box*/) const {
    const QSize size = widget_->sizeHint();
    return {size.width(), size.height()};
}

QtEditBox::QtEditBox(QWidget* parent, Dialogs& dialogs, const std::string& name, Rect place, const Font& font,
                     int typingLimit)
    : QtControl(named(new LimitedLineEdit(parent, typingLimit), name), place, font, dialogs, name) {
    widget_->setAttribute(Qt::WA_InputMethodEnabled, false);
    QObject::connect(widget_, &QLineEdit::textEdited, widget_, [this] {
        widget_->fitLengthLimit();
        userChanged();
    });
}

std::string QtEditBox::shownText() const {
    return widget_->text().toStdString();
}

void QtEditBox::showText(const std::string& text) {
    widget_->showInFull(qtText(text));
}

QtTrackBar::QtTrackBar(QWidget* parent, Dialogs& dialogs, const std::string& name, Rect place, TrackBarRange range)
    : QtControl(named(new QSlider(Qt::Horizontal, parent), name), place, Font{}, dialogs, name) {
    widget_->setRange(range.minimum, range.maximum);
    widget_->setSingleStep(1);
    widget_->setPageStep(range.pageStep);
    widget_->setTickPosition(QSlider::TicksBelow);
    widget_->setTickInterval(1);
    widget_->setValue(range.minimum);
    // actionTriggered comes for every key, click and wheel step, also at the ends of the range, never for setValue.
    QObject::connect(widget_, &QAbstractSlider::actionTriggered, widget_, [this] { userScrolled(); });
    QObject::connect(widget_, &QAbstractSlider::sliderReleased, widget_, [this] { userScrolled(); });
}

int QtTrackBar::position() const {
    // During a user action the new position is already known while value() still holds the old one.
    return widget_->sliderPosition();
}

void QtTrackBar::setPosition(int position) {
    const QSignalBlocker quiet(widget_);
    widget_->setValue(position);
}

// Many rows need rows all of one size, which the view takes from the one row it samples: the size this delegate
// gives is as wide as the widest row's text, so that every row is shown whole and the list scrolls sideways to the
// end of the widest. Without it, a longer path than the sample is cut.
class WidestRowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    int widest = 0; // the widest row's text, in pixels

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.rwidth() += widest - option.fontMetrics.horizontalAdvance(index.data().toString());
        return size;
    }
};

QtListBox::QtListBox(QWidget* parent, Dialogs& dialogs, const std::string& name, Rect place, const Font& font)
    : QtControl(named(new QListWidget(parent), name), place, font, dialogs, name),
      rows_(new WidestRowDelegate(widget_)) {
    widget_->setSelectionMode(QAbstractItemView::SingleSelection);
    widget_->setUniformItemSizes(true);
    widget_->setItemDelegate(rows_);
}

void QtListBox::widen(const QString& text) {
    rows_->widest = std::max(rows_->widest, widget_->fontMetrics().horizontalAdvance(text));
}

void QtListBox::measureAll() {
    rows_->widest = 0;
    for (int row = 0; row < widget_->count(); ++row)
        widen(widget_->item(row)->text());
}

// A new font gives every row a new width.
void QtListBox::fit(int dpi, Size client) {
    QtControl::fit(dpi, client);
    measureAll();
    widget_->doItemsLayout();
}

int QtListBox::count() const {
    return widget_->count();
}

std::string QtListBox::item(int row) const {
    return widget_->item(row)->data(Qt::UserRole).toByteArray().toStdString();
}

bool QtListBox::selected(int row) const {
    return widget_->item(row)->isSelected();
}

void QtListBox::add(const std::string& item) {
    // Complete before it joins the list: a change to an item in the list lays out every item at once.
    auto* entry = new QListWidgetItem(qtText(item));
    entry->setData(Qt::UserRole, QByteArray::fromStdString(item));
    widen(entry->text());
    widget_->addItem(entry);
}

void QtListBox::remove(int row) {
    delete widget_->takeItem(row);
    // Qt would select a neighbour of the removed row.
    widget_->setCurrentRow(-1);
    // The list laid its rows out as the row went, at the width the row had set.
    measureAll();
    widget_->doItemsLayout();
}

void QtListBox::clear() {
    widget_->clear();
    rows_->widest = 0;
}

} // namespace platform::gui
