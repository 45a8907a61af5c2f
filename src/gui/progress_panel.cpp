/*
 * A frameless, always-on-top frame that shows the engine's progress lines and a percentage during
 * long operations, and lets Escape or its button ask to stop. begin and end count nesting in
 * depth_. Only the outermost begin clears the stop request, centres and shows the panel, sets the
 * wait cursor and installs an application-wide event filter, and only the matching end undoes
 * these. The engine reaches the panel only through Port: it forwards lines and percentages, and on
 * each line and each abort check it runs the event loop at most once per 40 ms. A confirmed stop
 * hides the panel and restores the cursor but leaves depth_ alone, so the operations' end calls
 * are still needed.
 */
#include "gui/progress_panel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "gui/message_dialog.h"
#include "gui/ui_text_ids.h"
#include "workspace/message_catalogue.h"
#include "workspace/ports.h"

namespace quelvane {

namespace {
// Catalogue id of the question asked before stopping; ask_to_stop reads its text.
constexpr int stop_question = 1026;
}  // namespace

// The engine's side of the panel. The user interface is serviced between two rows, so that the
// Escape key reaches the panel, but at most every 40 ms: that answers Escape at once without
// running the event loop at each of 10 500 rows.
class ProgressPanel::Port : public Progress {
public:
    explicit Port(ProgressPanel& panel) : panel_(panel) {}
    void show(std::string_view line) override {
        panel_.show_line(to_qt(line));
        service();
    }
    // Servicing first lets an Escape pressed since the last check run ask_to_stop inside
    // processEvents, so a yes is already in stop_ when it is returned.
    bool abort_requested() override {
        service();
        return panel_.stop_;
    }
    // Percentages only update the label; they never run the event loop.
    void show_percentage(int percent, double seconds) override { panel_.show_percentage(percent, seconds); }
    // An operation starts: its first report services the interface at once.
    void restart() { serviced_.invalidate(); }

private:
    static constexpr qint64 service_interval_ms = 40;

    void service() {
        // An invalid timer (the first report, or after restart) services at once; otherwise only
        // after 40 ms have passed. Reports at 0, 15, 38 and 41 ms service at 0 and 41.
        if (serviced_.isValid() && !serviced_.hasExpired(service_interval_ms)) return;
        QApplication::processEvents();
        serviced_.start();
    }

    ProgressPanel& panel_;
    QElapsedTimer serviced_;
};

// The frame has no parent; owner_ only chooses the screen in begin.
ProgressPanel::ProgressPanel(Dialogs& dialogs, const MessageCatalogue& catalogue, QWidget* owner)
    : QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      dialogs_(dialogs),
      catalogue_(catalogue),
      owner_(owner),
      port_(std::make_unique<Port>(*this)),
      line_(new QLabel(this)),
      percentage_(new QLabel(this)),
      escape_(new QPushButton(this)) {
    setFrameShape(QFrame::Box);
    setLineWidth(2);
    setStyleSheet(QStringLiteral("ProgressPanel { background: rgb(255,255,225); }"));
    line_->setMinimumWidth(360);
    escape_->setStyleSheet(QStringLiteral("color: rgb(128,0,0); font-weight: bold;"));
    escape_->setFocusPolicy(Qt::NoFocus);
    connect(escape_, &QPushButton::clicked, this, &ProgressPanel::ask_to_stop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(line_);
    layout->addWidget(percentage_);
    layout->addWidget(escape_);
    apply_catalogue();
}

// If the panel goes away during an operation, the application-wide filter is removed so it never
// calls a destroyed object.
ProgressPanel::~ProgressPanel() {
    if (depth_ > 0) qApp->removeEventFilter(this);
    restore_cursor();
}

Progress& ProgressPanel::progress() { return *port_; }

void ProgressPanel::apply_catalogue() {
    escape_->setText(to_qt(catalogue_.message(ui_text::label_escape_panel)));
    escape_->setToolTip(to_qt(catalogue_.message(ui_text::label_escape_panel_hint)));
}

void ProgressPanel::begin() {
    // Nested begin calls only count; the panel is already up.
    if (depth_++ > 0) return;
    stop_ = false;
    port_->restart();
    line_->clear();
    percentage_->clear();
    adjustSize();
    // Centred on the screen of the window it belongs to.
    if (const QScreen* screen = owner_ ? owner_->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QFrame::show();
    // waiting_cursor_ makes sure this one override is restored once, whichever of ask_to_stop, end
    // or the destructor comes first.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    waiting_cursor_ = true;
    qApp->installEventFilter(this);
}

void ProgressPanel::restore_cursor() {
    if (waiting_cursor_) QApplication::restoreOverrideCursor();
    waiting_cursor_ = false;
}

void ProgressPanel::end() {
    // An end with no begin does nothing; otherwise only the end that brings depth_ to zero hides
    // the panel.
    if (depth_ == 0 || --depth_ > 0) return;
    qApp->removeEventFilter(this);
    restore_cursor();
    hide();
}

void ProgressPanel::show_line(const QString& line) {
    line_->setText(line);
    if (line_listener_) line_listener_(line);
}

void ProgressPanel::show_percentage(int percent, double seconds) {
    // Percent padded to three places, seconds to one decimal: 42 and 12.34 give " 42 %   12.3 s".
    percentage_->setText(QStringLiteral("%1 %   %2 s").arg(percent, 3).arg(seconds, 0, 'f', 1));
}

// Installed on the application, so this sees key presses aimed at any widget; all except Escape
// pass through unchanged.
bool ProgressPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
        return QFrame::eventFilter(watched, event);
    // Escape in a question asked during the operation answers that question.
    if (asking_ || QApplication::activeModalWidget()) return false;
    ask_to_stop();
    // Consuming Escape keeps it from reaching the widget that had focus.
    return true;
}

void ProgressPanel::ask_to_stop() {
    // asking_ stops a second question while the dialog's own event loop runs; after a stop or
    // outside an operation there is nothing to ask.
    if (stop_ || asking_ || depth_ == 0) return;
    asking_ = true;
    if (dialogs_.ask({}, "ON", catalogue_.message(stop_question)) == 'O') {
        stop_ = true;
        // The panel hides at once, but depth_ and the event filter stay until the operations call
        // end.
        hide();
        restore_cursor();
    }
    asking_ = false;
}

}  // namespace quelvane
