/*
 * Collects the number conversion errors of one action by putting its own handler in place for the
 * report's lifetime and restoring the previous handler when it ends. A process-wide flag lets only
 * the outermost report gather; a nested one marks itself inactive and its destructor does nothing.
 * The message is built and shown once, at the end.
 */
#include "workspace/number_errors.h"

#include <algorithm>

#include "workspace/message_catalogue.h"
#include "workspace/ports.h"

namespace quelvane {

namespace {

constexpr std::size_t listed_texts = 20;
constexpr int not_a_number = 1406;  // "' n'est pas une valeur numérique correcte" after the text

bool& gathering() {
    static bool active = false;
    return active;
}

}  // namespace

NumberErrorReport::NumberErrorReport(Dialogs* dialogs, const MessageCatalogue* messages)
    : dialogs_(dialogs), messages_(messages) {
    if (gathering()) return;
    gathering() = gathering_ = true;
    previous_ = exchange_number_error_handler([this](std::string_view kind, std::string_view text) {
        // Only the first error's kind heads the message, even when later errors report another
        // kind.
        if (kind_.empty()) kind_ = kind;
        if (std::find(texts_.begin(), texts_.end(), text) != texts_.end()) return;
        // Repeated texts are ignored; after twenty distinct ones, the others are only counted.
        if (texts_.size() < listed_texts) texts_.emplace_back(text);
        else ++more_;
    });
}

NumberErrorReport::~NumberErrorReport() {
    if (!gathering_) return;
    exchange_number_error_handler(std::move(previous_));
    gathering() = false;
    // Nothing is shown when no text failed or no dialogs were given.
    if (const std::string text = message(); !text.empty() && dialogs_) dialogs_->show_message(text);
}

std::string NumberErrorReport::message() const {
    if (texts_.empty()) return {};
    // Without a catalogue, each quoted text stands with no explanation after it.
    const std::string why = messages_ ? messages_->message(not_a_number) : std::string();
    std::string text = kind_ + "\n\r";
    for (std::size_t i = 0; i < texts_.size(); ++i) text.append(i ? "\n'" : "'").append(texts_[i]).append("'").append(why);
    if (more_ > 0) text += "\n... (+" + std::to_string(more_) + ")";
    return text;
}

}  // namespace quelvane
