#pragma once

#include "platform/gui/form.h"

#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

namespace platform::gui {

// The form's top-level widget: passes activation and closing on, centres or fits itself when shown.
class FormWindow : public QWidget {
public:
    FormWindow(const FormSettings& settings, Dialogs& dialogs);

    std::function<void()> onActivate;
    std::function<void()> onClose;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fitOuterSize();

    Dialogs& dialogs_;
    bool centred_;
    // Set for a sizeable form, whose size is the outer one until the first fit.
    QSize outerSize_;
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
