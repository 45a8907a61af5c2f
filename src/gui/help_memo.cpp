/*
 * Shows three lines of catalogue messages in a word-wrapped label; attach records a widget's
 * message numbers and filters its events, and when the pointer enters a recorded widget its lines
 * are written. A widget's entry is removed when the widget is destroyed, so the map holds no dead
 * pointers.
 */
#include "gui/help_memo.h"

#include <QEvent>

#include "gui/message_dialog.h"
#include "workspace/message_catalogue.h"

namespace quelvane {

HelpMemo::HelpMemo(const MessageCatalogue& messages, Messages initial, QWidget* parent)
    : QLabel(parent), messages_(messages) {
    setObjectName("help_memo");
    setWordWrap(true);
    setFrameShape(QFrame::StyledPanel);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Tall enough for three lines of text plus a small margin.
    setMinimumHeight(3 * fontMetrics().lineSpacing() + 6);
    show_messages(initial);
}

void HelpMemo::attach(QWidget* widget, Messages lines) {
    attached_[widget] = lines;
    widget->installEventFilter(this);
    connect(widget, &QObject::destroyed, this, [this, widget] { attached_.erase(widget); });
}

void HelpMemo::show_messages(const Messages& lines) {
    // Starts from the lines now shown, so a message number of 0 keeps that line.
    std::array<std::string, 3> texts = lines_;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] != 0) texts[i] = messages_.message(lines[i]);
    show_lines(texts);
}

void HelpMemo::show_lines(const std::array<std::string, 3>& lines) {
    // Equal lines return early, so entering the same control again does not reset the text.
    if (lines == lines_) return;  // written only when it changes
    lines_ = lines;
    // The three lines are joined with "\r" into one label text.
    setText(to_qt(lines_[0] + "\r" + lines_[1] + "\r" + lines_[2]));
}

bool HelpMemo::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter) {
        const auto found = attached_.find(watched);
        if (found != attached_.end()) show_messages(found->second);
    }
    return QLabel::eventFilter(watched, event);
}

}  // namespace quelvane
