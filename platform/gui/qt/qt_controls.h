#pragma once

#include "limited_line_edit.h"
#include "platform/gui/controls.h"
#include "platform/gui/scaling.h"
#include "qt_look.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QWidget>
#include <optional>
#include <utility>

namespace platform::gui {

// What the Qt back-end and its test driver know of a control: the widget behind it, laid out by the form.
class QtWidgetHolder {
public:
    virtual ~QtWidgetHolder() = default;
    virtual QWidget* widget() const = 0;
    // Places the widget and sizes its font for a layout at `dpi`, in a client area of `client` logical pixels.
    virtual void layOut(int dpi, Size client) = 0;
};

QWidget* widgetOf(const Control& control);

// The parts every Qt control shares; `W` is the widget, owned by the form's window. Made at its place and font
// as designed; the form lays it out again for the scaling the window opens at.
template <class Kind, class W> class QtControl : public Kind, public QtWidgetHolder {
public:
    template <class... Args>
    QtControl(W* widget, Rect place, Font font, Args&&... args)
        : Kind(std::forward<Args>(args)...), widget_(widget), place_(place), font_(std::move(font)) {
        widget_->setGeometry(qtRect(place_));
        if (!font_.family.empty()) widget_->setFont(qtFont(font_));
    }

    QWidget* widget() const override { return widget_; }
    bool visible() const override { return widget_->isVisible(); }
    void setVisible(bool visible) override { widget_->setVisible(visible); }
    bool enabled() const override { return widget_->isEnabled(); }
    void setEnabled(bool enabled) override { widget_->setEnabled(enabled); }
    Rect place() const override { return place_; }
    Font font() const override { return font_; }

    void layOut(int dpi, Size client) override {
        dpi_ = dpi;
        client_ = client;
        if (!font_.family.empty()) widget_->setFont(qtFont(scaled(font_, dpi)));
        fitText();
    }

protected:
    // The room that the control's text needs in `box`, in its present font; nothing for a control without text.
    virtual Size needed(const Rect& /*box*/) const { return {}; }
    // Grows the box where the text needs more room than the scaled place gives it; before the form's first
    // layout, the place as designed holds.
    void fitText() {
        if (!client_) return;
        const Rect box = scaled(place_, dpi_);
        widget_->setGeometry(qtRect(grownToShow(box, needed(box), *client_)));
    }

    W* widget_;
    int dpi_ = 96;

private:
    Rect place_;
    Font font_;
    std::optional<Size> client_;
};

class QtLabel final : public QtControl<Label, QLabel> {
public:
    QtLabel(QWidget* parent, Dialogs& dialogs, const std::string& name, Rect place, const std::string& text,
            const Look& look);
    std::string text() const override;
    void setText(const std::string& text) override;
    int textWidth(const std::string& text) const override;
    std::string elideMiddle(const std::string& text, int width) const override;

private:
    Size needed(const Rect& box) const override;
};

class QtButton final : public QtControl<Button, QPushButton> {
public:
    QtButton(QWidget* parent, Dialogs& dialogs, const std::string& name, Rect place, const std::string& caption,
             const Look& look, std::function<void()> click);
    std::string caption() const override;

private:
    Size needed(const Rect& box) const override;
};

class QtCheckBox final : public QtControl<CheckBox, QCheckBox> {
public:
    QtCheckBox(QWidget* parent, Dialogs& dialogs, const std::string& name, Rect place, const std::string& caption,
               const Font& font);
    std::string caption() const override;
    bool checked() const override;
    void setChecked(bool checked) override;

private:
    Size needed(const Rect& box) const override;
};

class QtEditBox final : public QtControl<EditBox, LimitedLineEdit> {
public:
    QtEditBox(QWidget* parent, Dialogs& dialogs, const std::string& name, Rect place, const Font& font,
              int typingLimit);

private:
    std::string shownText() const override;
    void showText(const std::string& text) override;
};

class QtTrackBar final : public QtControl<TrackBar, QSlider> {
public:
    QtTrackBar(QWidget* parent, Dialogs& dialogs, const std::string& name, Rect place, TrackBarRange range);
    int position() const override;
    void setPosition(int position) override;
};

class WidestRowDelegate;

class QtListBox final : public QtControl<ListBox, QListWidget> {
public:
    QtListBox(QWidget* parent, Dialogs& dialogs, const std::string& name, Rect place, const Font& font);
    int count() const override;
    std::string item(int row) const override;
    bool selected(int row) const override;
    void add(const std::string& item) override;
    void remove(int row) override;
    void clear() override;
    void layOut(int dpi, Size client) override;

private:
    void widen(const QString& text);
    void measureAll();

    WidestRowDelegate* rows_; // owned by the widget
};

} // namespace platform::gui
