#pragma once

#include "limited_line_edit.h"
#include "platform/gui/controls.h"
#include "platform/gui/fitting.h"
#include "qt_look.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QWidget>
#include <utility>

namespace platform::gui {

// What the Qt back-end and its test driver know of a control: the widget behind it.
class QtWidgetHolder {
public:
    virtual ~QtWidgetHolder() = default;
    virtual QWidget* widget() const = 0;
};

QWidget* widgetOf(const Control& control);

// The parts every Qt control shares; `W` is the widget, owned by the form's window. Made at its place and font
// as designed; the form fits it again to the scaling the window opens at, in logical pixels.
template <class Kind, class W> class QtControl : public Kind, public QtWidgetHolder, public Fitting {
public:
    template <class... Args>
    QtControl(W* widget, Rect place, Font font, Args&&... args)
        : Kind(std::forward<Args>(args)...), Fitting(place, std::move(font)), widget_(widget) {
        widget_->setGeometry(qtRect(place));
        if (!designedFont().family.empty()) widget_->setFont(qtFont(designedFont()));
    }

    QWidget* widget() const override { return widget_; }
    bool visible() const override { return widget_->isVisible(); }
    void setVisible(bool visible) override { widget_->setVisible(visible); }
    bool enabled() const override { return widget_->isEnabled(); }
    void setEnabled(bool enabled) override { widget_->setEnabled(enabled); }
    Rect place() const override { return designedPlace(); }
    Font font() const override { return designedFont(); }

protected:
    W* widget_;

private:
    // A control without a font of its own keeps the window's.
    void applyFont(const Font& font) override {
        if (!font.family.empty()) widget_->setFont(qtFont(font));
    }
    void applyBox(const Rect& box) override { widget_->setGeometry(qtRect(box)); }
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
    void fit(int dpi, Size client) override;

private:
    void widen(const QString& text);
    void measureAll();

    WidestRowDelegate* rows_; // owned by the widget
};

} // namespace platform::gui
