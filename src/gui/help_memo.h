#pragma once
// The three-line help memo of a diagram window ("aide", "contextuelle", "en ligne" at first):
// pointing at a control writes that control's lines, messages of the catalogue.

#include <QLabel>
#include <array>
#include <map>
#include <string>

namespace quelvane {

class MessageCatalogue;

class HelpMemo : public QLabel {
    Q_OBJECT
public:
    // Message numbers of the three lines; 0 leaves that line as it is.
    using Messages = std::array<int, 3>;

    HelpMemo(const MessageCatalogue& messages, Messages initial, QWidget* parent = nullptr);

    // Pointing at `widget` (or a child of it) shows its lines.
    void attach(QWidget* widget, Messages lines);
    void show_messages(const Messages& lines);
    void show_lines(const std::array<std::string, 3>& lines);
    const std::array<std::string, 3>& lines() const { return lines_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const MessageCatalogue& messages_;
    std::map<QObject*, Messages> attached_;
    std::array<std::string, 3> lines_;
};

}  // namespace quelvane
