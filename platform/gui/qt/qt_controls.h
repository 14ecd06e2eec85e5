#pragma once

#include "limited_line_edit.h"
#include "platform/gui/controls.h"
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

// The parts every Qt control shares; `W` is the widget, owned by the form's window.
template <class Kind, class W> class QtControl : public Kind, public QtWidgetHolder {
public:
    template <class... Args>
    QtControl(W* widget, Args&&... args) : Kind(std::forward<Args>(args)...), widget_(widget) {}

    QWidget* widget() const override { return widget_; }
    bool visible() const override { return widget_->isVisible(); }
    void setVisible(bool visible) override { widget_->setVisible(visible); }
    bool enabled() const override { return widget_->isEnabled(); }
    void setEnabled(bool enabled) override { widget_->setEnabled(enabled); }
    Rect place() const override { return rectOf(widget_->geometry()); }
    Font font() const override { return fontOf(widget_->font()); }

protected:
    W* widget_;
};

class QtLabel final : public QtControl<Label, QLabel> {
public:
    QtLabel(QWidget* parent, Dialogs& dialogs, const std::string& name, Rect place, const std::string& text,
            const Look& look);
    std::string text() const override;
    void setText(const std::string& text) override;
    int textWidth(const std::string& text) const override;
    std::string elideMiddle(const std::string& text, int width) const override;
};

class QtButton final : public QtControl<Button, QPushButton> {
public:
    QtButton(QWidget* parent, Dialogs& dialogs, const std::string& name, Rect place, const std::string& caption,
             const Look& look, std::function<void()> click);
    std::string caption() const override;
};

class QtCheckBox final : public QtControl<CheckBox, QCheckBox> {
public:
    QtCheckBox(QWidget* parent, Dialogs& dialogs, const std::string& name, Rect place, const std::string& caption,
               const Font& font);
    std::string caption() const override;
    bool checked() const override;
    void setChecked(bool checked) override;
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

class QtListBox final : public QtControl<ListBox, QListWidget> {
public:
    QtListBox(QWidget* parent, Dialogs& dialogs, const std::string& name, Rect place);
    int count() const override;
    std::string item(int row) const override;
    bool selected(int row) const override;
    void add(const std::string& item) override;
    void remove(int row) override;
    void clear() override;
};

} // namespace platform::gui
