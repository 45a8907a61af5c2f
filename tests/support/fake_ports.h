#pragma once
// Scripted stand-ins for the user: each question takes the next scripted answer.

#include <deque>
#include <string>
#include <vector>

#include "workspace/ports.h"

namespace quelvane {

struct ScriptedDialogs : Dialogs {
    struct Question {
        std::string title, buttons, text;
    };
    explicit ScriptedDialogs(std::deque<char> answers = {}) : answers(std::move(answers)) {}
    char ask(std::string_view title, std::string_view buttons, std::string_view text, std::string_view,
             std::string_view) override {
        asked.push_back({std::string(title), std::string(buttons), std::string(text)});
        if (answers.empty()) return 'E';
        const char answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void show_message(std::string_view text) override { messages.emplace_back(text); }

    std::deque<char> answers;
    std::vector<Question> asked;
    std::vector<std::string> messages;
};

}  // namespace quelvane
