#pragma once

#include "platform/gui/form.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

namespace platform::gui {

// The form's top-level widget: passes activation and closing on, and places itself and lays its controls out
// on the screen when shown.
class FormWindow : public QWidget {
public:
    FormWindow(const FormSettings& settings, Dialogs& dialogs, const std::vector<std::unique_ptr<Control>>& controls);

    std::function<void()> onActivate;
    std::function<void()> onClose;
    const FormSettings& settings() const { return settings_; }
    void setVisible(bool visible) override;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void place(const Frame& frame);
    void leaveControlsBesideThePointer();
    void lookForFrame();
    Frame frame() const;

    Dialogs& dialogs_;
    const FormSettings settings_;
    const std::vector<std::unique_ptr<Control>>& controls_;
    // Placed again once, when the window manager's frame is first known; afterwards the place is the user's.
    bool frameKnown_ = false;
    QTimer frameWatch_;
    QElapsedTimer frameWatchStart_;
};

class QtForm final : public Form {
public:
    QtForm(const FormSettings& settings, Dialogs& dialogs);

    Label& addLabel(const std::string& name, Rect place, const std::string& text, const Look& look) override;
    Button& addButton(const std::string& name, Rect place, const std::string& caption, const Look& look,
                      std::function<void()> click) override;
    CheckBox& addCheckBox(const std::string& name, Rect place, const std::string& caption, const Font& font) override;
    EditBox& addEditBox(const std::string& name, Rect place, const Font& font, int typingLimit) override;
    TrackBar& addTrackBar(const std::string& name, Rect place, TrackBarRange range) override;
    ListBox& addListBox(const std::string& name, Rect place) override;
    void setTabOrder(const std::vector<Control*>& order) override;
    std::vector<Control*> controls() const override;

    std::string caption() const override;
    void show() override;
    void close() override;
    bool visible() const override;
    void setActivationHandler(std::function<void()> handler) override;
    void setCloseHandler(std::function<void()> handler) override;
    void post(std::function<void()> call) override;
    void startTimer(int milliseconds, std::function<void()> tick) override;
    void stopTimer() override;

    QWidget* widget() const { return window_.get(); }

private:
    template <class C, class... Args> C& add(Args&&... args);

    Dialogs& dialogs_;
    // Declared before the window: the controls' widgets go with the window, then the controls.
    std::vector<std::unique_ptr<Control>> controls_;
    std::unique_ptr<FormWindow> window_;
    QTimer timer_;
};

QWidget* widgetOf(const Form& form);

} // namespace platform::gui
