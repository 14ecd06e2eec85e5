#pragma once

#include "platform/gui/dialogs.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

// Answers a window's dialogs without showing them: records every box, and gives file choices from a queue
// (an empty queue means the user cancelled).
class RecordingDialogs : public platform::gui::Dialogs {
public:
    struct Message {
        platform::gui::MessageKind kind;
        std::string text;
    };

    void errorBox(const std::string& text) override { errorBoxes.push_back(text); }
    void message(platform::gui::MessageKind kind, const std::string& text) override {
        messages.push_back({kind, text});
    }
    std::optional<std::string> chooseFileToOpen(const platform::gui::FileDialogRequest& request) override {
        return answer(request);
    }
    std::optional<std::string> chooseFileToSave(const platform::gui::FileDialogRequest& request) override {
        return answer(request);
    }

    std::vector<std::string> errorBoxes;
    std::vector<Message> messages;
    std::vector<platform::gui::FileDialogRequest> fileRequests;
    std::deque<std::optional<std::string>> fileAnswers;

private:
    std::optional<std::string> answer(const platform::gui::FileDialogRequest& request) {
        fileRequests.push_back(request);
        if (fileAnswers.empty()) return std::nullopt;
        auto a = fileAnswers.front();
        fileAnswers.pop_front();
        return a;
    }
};

} // namespace test_support
