#pragma once
// The progress panel of the long operations (an import, the calculation pass): the progress line,
// the percentage with the elapsed time, and "Échap = arrêt". While it is shown, Escape (or that
// button) asks whether to stop (message 1026); a yes sets the stop request the engine's loops test between
// rows. Operations may nest (an import ends with the pass): the panel stays up until the
// outermost one ends.

#include <QFrame>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace quelvane {

class Dialogs;
class MessageCatalogue;
class Progress;

class ProgressPanel : public QFrame {
    Q_OBJECT
public:
    // `owner`: the window whose screen the panel is centred on.
    ProgressPanel(Dialogs& dialogs, const MessageCatalogue& catalogue, QWidget* owner = nullptr);
    ~ProgressPanel() override;

    // An operation starts: the panel shows (the outermost operation clears the stop request).
    void begin();
    // It ends: the outermost one hides the panel.
    void end();
    // What the engine's loops report to and ask.
    Progress& progress();

    // Every progress line also goes here (the calculation panel keeps the last one in view).
    void set_line_listener(std::function<void(const QString&)> listener) { line_listener_ = std::move(listener); }
    void apply_catalogue();

    QLabel* line_label() const { return line_; }
    QLabel* percentage_label() const { return percentage_; }
    QPushButton* escape_button() const { return escape_; }
    bool stop_requested() const { return stop_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Port;
    void show_line(const QString& line);
    void show_percentage(int percent, double seconds);
    void restore_cursor();
    // Escape or "Échap = arrêt": asks whether to stop (message 1026).
    void ask_to_stop();

    Dialogs& dialogs_;
    const MessageCatalogue& catalogue_;
    QWidget* owner_;
    std::unique_ptr<Port> port_;
    QLabel* line_;
    QLabel* percentage_;
    QPushButton* escape_;
    std::function<void(const QString&)> line_listener_;
    int depth_ = 0;
    bool stop_ = false;
    bool asking_ = false;
    bool waiting_cursor_ = false;
};

}  // namespace quelvane
