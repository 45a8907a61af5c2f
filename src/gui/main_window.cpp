/*
 * Builds the main window (menus, button rows, correction boxes, the analysis table with its model
 * and view, a help area and a scrolling side column) and ties them to the shared AppState. Each
 * caption and hint is kept as a message number in labelled_, box_labels_, widget_help_ or
 * help_lines_, so apply_catalogue can re-text all of them when the language changes. Reading and
 * saving go through the hooks in state_.documents; read_into_table and save_document then update
 * current_file, the recent list and the remembered folders. build_menus must run before
 * build_central, because the floating-help box forwards its toggles to a menu action;
 * request_exit, end_application and closeEvent decide together when the window may close.
 */
#include "gui/main_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "exchange/heading_text.h"
#include "exchange/import_files.h"
#include "gui/analysis_table_model.h"
#include "gui/analysis_table_view.h"
#include "gui/flow_layout.h"
#include "gui/main_window_messages.h"
#include "gui/message_dialog.h"
#include "gui/ui_text_ids.h"
#include "exchange/document_safety_copy.h"
#include "exchange/heading_synonyms.h"
#include "workspace/cell_text.h"
#include "workspace/ports.h"
#include "workspace/text_file.h"

namespace quelvane {

namespace {

// Upper bounds of the first window size; a smaller work area gives its own size instead.
constexpr int max_window_width = 1920;
constexpr int max_window_height = 1080;
// An optional file, looked up in the current working directory, whose first lines fill the
// dedication label in load_startup_settings.
constexpr std::string_view dedication_file = "quelvanes.~ded";

// Used for case-insensitive extension tests; the cast to unsigned char keeps bytes above 127 from
// reaching std::toupper as negative values.
std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// "Documents (*.qvl)|*.qvl|Tous (*.*)|*.*" -> the ";;"-separated filter of the Qt file dialog.
QString qt_filter(const std::string& pipe_filter) {
    // Parts come in caption/pattern pairs: the example splits into "Documents (*.qvl)", "*.qvl",
    // "Tous (*.*)", "*.*" and gives "Documents (*.qvl) (*.qvl);;Tous (*.*) (*.*)". The i + 1 <
    // size test drops a trailing caption that has no pattern.
    const QStringList parts = QString::fromStdString(pipe_filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        // The Qt dialog expects patterns separated by spaces: "*.qvl;*.txt" becomes "*.qvl *.txt".
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

// The side column scrolls down only: it is as wide as its widest panel and its scroll bar.
class SideColumnArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    // The width is the content's minimum width plus the vertical scroll bar and both frame edges,
    // so the bar never covers a panel. The height comes from QScrollArea, which lets the column
    // shrink and scroll.
    QSize minimumSizeHint() const override {
        const int width = widget() ? widget()->minimumSizeHint().width() : 0;
        return {width + verticalScrollBar()->sizeHint().width() + 2 * frameWidth(), QScrollArea::minimumSizeHint().height()};
    }
    // The preferred width equals the minimum, so the layout gives the side column no spare width
    // and the table takes the rest.
    QSize sizeHint() const override { return {minimumSizeHint().width(), QScrollArea::sizeHint().height()}; }
};

// A path shown as a menu caption: "&" would turn into an accelerator.
QString menu_caption(const std::string& text) { return QString::fromStdString(text).replace("&", "&&"); }

// Returns the parent directory as a string; a bare file name gives an empty string.
std::string folder_of(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

}  // namespace

// One translatable item. Each label() overload sets exactly one of action, button or text. caption
// and hint are message numbers, and 0 means none.
struct MainWindow::Labelled {
    QAction* action = nullptr;
    QAbstractButton* button = nullptr;
    QLabel* text = nullptr;
    int caption = 0, hint = 0;
    // When set, apply_catalogue puts one space before the caption; only the open, open-data and
    // save buttons use it.
    bool leading_space = false;
};

// With no Dialogs passed in, the window creates its own QtDialogs and uses it. The table receives
// the dialogs, the catalogue and a quit handler, and the destructor takes all three back.
MainWindow::MainWindow(AppState& state, Processes& processes, Clipboard& clipboard, Dialogs* dialogs, QWidget* parent)
    : QMainWindow(parent), state_(state), processes_(processes), clipboard_(clipboard) {
    if (!dialogs) own_dialogs_ = std::make_unique<QtDialogs>(state_.catalogue, this);
    dialogs_ = dialogs ? dialogs : own_dialogs_.get();
    // std::_Exit ends the process without running destructors or atexit handlers; end_at_once and
    // quit_after_missing_column call it after writing the safety copy.
    terminate_ = [] { std::_Exit(EXIT_SUCCESS); };
    state_.table.set_dialogs(dialogs_, &state_.catalogue);
    state_.table.set_quit_handler([this] { quit_after_missing_column(); });

    // The model and view must exist before build_central, which places view_ in the left column.
    model_ = new AnalysisTableModel(state_.table, this);
    view_ = new AnalysisTableView(*model_, this);
    // The model asks this callback for a group's background, and the callback reads
    // state_.group_colours on every call, so a change of colours needs no new callback.
    model_->set_group_fill([this](int group) {
        const Rgb fill = group_fill(state_.group_colours, group);
        return QColor(fill.r, fill.g, fill.b);
    });
    // Any cell edit marks the session modified; request_exit checks that flag before asking about
    // saving.
    connect(model_, &AnalysisTableModel::cell_edited, this, [this] { state_.modified = true; });
    connect(view_, &AnalysisTableView::column_hovered, this, &MainWindow::show_column_help);

    // A tool-tip window parented to the main window; show_help_lines moves it beside the pointer.
    floating_help_ = new QLabel(this, Qt::ToolTip);
    floating_help_->setMargin(10);
    floating_help_->setStyleSheet(
        QStringLiteral("QLabel { background: rgb(255,255,225); color: rgb(0,0,128); border: 1px solid rgb(0,0,128); }"));

    build_menus();
    build_central();
    setWindowTitle(QString::fromStdString(product_title()));
    if (const QScreen* screen = this->screen()) {
        // The work area, but no larger than 1920 x 1080, centred on a larger screen.
        const QRect area = screen->availableGeometry();
        // For example, a 2560 x 1400 work area gives a 1920 x 1080 window centred in it, while a
        // 1366 x 728 area is filled entirely.
        QRect window(0, 0, std::min(area.width(), max_window_width), std::min(area.height(), max_window_height));
        window.moveCenter(area.center());
        setGeometry(window);
    }
    // These calls set the document actions and show the empty table. Menu and button captions stay
    // empty until apply_catalogue is called.
    documents_changed();
    table_replaced();
}

// The table belongs to AppState, which the window holds only by reference. Withdrawing the dialogs
// and the handler stops the table from calling into this window or its own dialogs after
// destruction.
MainWindow::~MainWindow() {
    state_.table.set_dialogs(nullptr, nullptr);
    state_.table.set_quit_handler({});
}

// Actions get no event filter: their hint is shown as a status tip, which apply_catalogue sets.
void MainWindow::label(QAction* action, int caption, int hint) {
    labelled_.push_back({action, nullptr, nullptr, caption, hint});
}

// The Enter filter shows the hint in the help area on hover; apply_catalogue also sets it as the
// button's tool tip.
void MainWindow::label(QAbstractButton* button, int caption, int hint, bool leading_space) {
    labelled_.push_back({nullptr, button, nullptr, caption, hint, leading_space});
    if (hint) widget_help_.emplace_back(button, hint);
    button->installEventFilter(this);
}

// A label's hint reaches it as a tool tip through widget_help_ in apply_catalogue, and on hover
// through the event filter.
void MainWindow::label(QLabel* text, int caption, int hint) {
    labelled_.push_back({nullptr, nullptr, text, caption, hint});
    if (hint) widget_help_.emplace_back(text, hint);
    text->installEventFilter(this);
}

// Every menu and action is created with an empty caption, and its text comes later through label()
// and apply_catalogue. The bar order is File, Edit, View, Options, Language, Help; add_menu
// inserts further menus before Language.
void MainWindow::build_menus() {
    namespace ui = ui_text;
    const auto menu = [this](int caption) {
        QMenu* created = menuBar()->addMenu(QString());
        label(created->menuAction(), caption);
        return created;
    };
    // The slot is connected with this window as context, so it is disconnected when the window is
    // destroyed.
    const auto entry = [this](QMenu* in, int caption, int hint, auto slot) {
        QAction* action = in->addAction(QString(), this, slot);
        label(action, caption, hint);
        return action;
    };
    const auto check = [this](QMenu* in, int caption, int hint) {
        QAction* action = in->addAction(QString());
        action->setCheckable(true);
        label(action, caption, hint);
        return action;
    };

    file_menu_ = menu(ui::menu_file);
    // The indices are fixed (0 opens complete, 1 opens data only, 2 saves), and documents_changed
    // relies on them.
    document_actions_ = {
        entry(file_menu_, ui::file_open_complete, ui::file_open_complete_hint,
              [this] { open_document(DocumentReading::complete); }),
        entry(file_menu_, ui::file_open_data_only, ui::file_open_data_only_hint,
              [this] { open_document(DocumentReading::data_only); }),
        entry(file_menu_, ui::file_save, ui::file_save_hint, [this] { save_document(); })};
    document_actions_[2]->setShortcut(QKeySequence::Save);
    reopen_menu_ = file_menu_->addMenu(QString());
    label(reopen_menu_->menuAction(), ui::file_reopen, ui::file_reopen_hint);
    file_menu_->addSeparator();
    // A toggle writes straight into the settings. refresh_options blocks this signal while it
    // loads values, so loading does not write back.
    quit_direct_action_ = check(file_menu_, ui::file_quit_without_confirmation, ui::file_quit_without_confirmation_hint);
    connect(quit_direct_action_, &QAction::toggled, this,
            [this](bool on) { state_.settings.quit_without_confirmation = on; });
    recent_separator_ = file_menu_->addSeparator();
    // Each action captures only its slot index and reads the path when triggered, so the same
    // actions keep serving as the list changes. The File menu and the Reopen submenu each get
    // RecentFiles::size of them.
    const auto recent_action = [this](QMenu* in, int index) {
        QAction* action = in->addAction(QString(), this, [this, index] {
            reopen(state_.recent.entries()[static_cast<std::size_t>(index)]);
        });
        label(action, 0, ui::file_recent_document_hint);
        return action;
    };
    for (int i = 0; i < RecentFiles::size; ++i) recent_file_actions_.push_back(recent_action(file_menu_, i));
    for (int i = 0; i < RecentFiles::size; ++i) recent_reopen_actions_.push_back(recent_action(reopen_menu_, i));
    file_menu_->addSeparator();
    entry(file_menu_, ui::file_quit, ui::file_quit_hint, [this] { request_exit(); })->setShortcut(QKeySequence::Quit);

    edit_menu_ = menu(ui::menu_edit);
    entry(edit_menu_, ui::edit_extra_columns, ui::edit_extra_columns_hint, [this] { write_reserved_words(); });
    entry(edit_menu_, ui::edit_heading_correspondence, ui::edit_heading_correspondence_hint,
          [this] { edit_correspondence_list(); });
    entry(edit_menu_, ui::edit_settings_file, ui::edit_settings_file_hint, [this] { edit_settings_file(); });

    view_menu_ = menu(ui::menu_view);

    options_menu_ = menu(ui::menu_options);

    language_menu_ = menu(ui::menu_language);
    // The group is exclusive, so ticking one language unticks the others, the free-choice entry
    // included.
    language_group_ = new QActionGroup(this);
    const std::tuple<int, int, std::string_view> languages[] = {
        {ui::language_french, ui::language_french_hint, french_language_file},
        {ui::language_english, ui::language_english_hint, english_language_file},
        {ui::language_german, ui::language_german_hint, german_language_file},
        {ui::language_portuguese, ui::language_portuguese_hint, portuguese_language_file}};
    for (const auto& [caption, hint, file] : languages) {
        QAction* action = entry(language_menu_, caption, hint, [this, file] { choose_language(std::string(file)); });
        action->setCheckable(true);
        language_group_->addAction(action);
        // apply_catalogue ticks the action whose key equals language_menu_key of the language in
        // use; the free-choice entry is keyed "other".
        language_actions_.emplace_back(action, language_menu_key(file));
    }
    QAction* other = entry(language_menu_, ui::language_other, ui::language_other_hint, [this] { choose_other_language(); });
    other->setCheckable(true);
    language_group_->addAction(other);
    language_actions_.emplace_back(other, "other");
    language_menu_->addSeparator();
    with_numbers_ = check(language_menu_, ui::language_with_numbers, ui::language_with_numbers_hint);
    // A toggle rebuilds every caption at once. apply_catalogue blocks this signal when it resets
    // the tick, so the rebuild does not start itself again.
    connect(with_numbers_, &QAction::toggled, this, [this](bool on) {
        state_.catalogue.set_with_numbers(on);
        apply_catalogue();
    });
    entry(language_menu_, ui::language_edit_file, ui::language_edit_file_hint, [this] { edit_language_file(); });

    help_menu_ = menu(ui::menu_help);
    floating_help_action_ = check(help_menu_, ui::help_floating, ui::help_floating_hint);
    // The menu action holds the floating-help setting. The check box forwards its toggles here,
    // and this handler sets the box back; setting the box to the value it already has emits
    // nothing, so the two do not loop. The null test covers toggles that come before build_central
    // creates the box.
    connect(floating_help_action_, &QAction::toggled, this, [this](bool on) {
        state_.settings.floating_help = on;
        if (floating_help_box_) floating_help_box_->setChecked(on);
        if (!on) floating_help_->hide();
    });
}

void MainWindow::build_central() {
    // The content scrolls only on a screen too small for it; the table and the side column
    // share what is left below the rows of buttons, fields and labels.
    auto* central = new QWidget(this);
    // Everything goes into one vertical layout: buttons, editing tools, correction boxes with the
    // floating-help box, and then the lower part. The lower part has stretch 1 and takes all extra
    // height.
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);

    // A button starts without a caption; label() registers it and apply_catalogue writes the text.
    const auto make_button = [this](auto slot) {
        auto* button = new QPushButton(this);
        button->setMinimumHeight(26);
        connect(button, &QPushButton::clicked, this, slot);
        return button;
    };
    // The flow layout wraps the buttons onto further lines when the window is narrow.
    button_row_ = new FlowLayout(4);
    open_button_ = make_button([this] { open_document(DocumentReading::complete); });
    open_data_button_ = make_button([this] { open_document(DocumentReading::data_only); });
    save_button_ = make_button([this] { save_document(); });
    quit_button_ = make_button([this] { request_exit(); });
    label(open_button_, ui_text::button_read_data_file, ui_text::button_read_data_file_hint, true);
    label(open_data_button_, ui_text::button_read_data_only, ui_text::button_read_data_only_hint, true);
    label(save_button_, ui_text::button_save_table, ui_text::button_save_table_hint, true);
    label(quit_button_, ui_text::button_quit, ui_text::button_quit_hint);
    for (auto* button : {open_button_, open_data_button_, save_button_, quit_button_}) button_row_->addWidget(button);
    layout->addLayout(button_row_);
    // The editing tools get a row of their own, so that the window keeps its width.
    editing_row_ = new QHBoxLayout;
    // The trailing stretch pushes tools to the left; add_editing_tool inserts each one before it.
    editing_row_->addStretch(1);
    layout->addLayout(editing_row_);

    auto* boxes = new QHBoxLayout;
    // Caption 0: the coefficient's label is a formula, the same in every language.
    const std::pair<int, std::string SessionSettings::*> settings[] = {
        {0, &SessionSettings::tds_ec_coefficient},
        {ui_text::label_bca_tds_limit, &SessionSettings::tds_correction_limit},
        {ui_text::label_bca_tds_uncertainty, &SessionSettings::tds_uncertainty},
        {ui_text::label_bca_balance_limit, &SessionSettings::balance_correction_limit},
        {ui_text::label_bca_balance_uncertainty, &SessionSettings::balance_uncertainty}};
    // The correction boxes form one block, which the simplified display hides.
    correction_boxes_ = new QWidget(this);
    auto* corrections = new QHBoxLayout(correction_boxes_);
    corrections->setContentsMargins(0, 0, 0, 0);
    // Each entry pairs a caption number with a pointer to a SessionSettings string member, which
    // its box shows and writes.
    for (const auto& [caption, value] : settings) {
        auto* text = new QLabel(caption == 0 ? QStringLiteral("TDS= coef * EC (0.85)") : QString(), this);
        auto* box = new QLineEdit(this);
        box->setFixedWidth(48);
        box->installEventFilter(this);
        // A value is taken only when Return is pressed, not when focus leaves. The member pointer
        // is captured by value, so each box keeps its own field.
        connect(box, &QLineEdit::returnPressed, this, [this, box, member = value] { take_settings_box(box, member); });
        // Only translated captions are recorded; the formula label keeps its fixed text in every
        // language.
        if (caption) box_labels_.emplace_back(text, caption);
        settings_boxes_.emplace_back(box, value);
        corrections->addWidget(text);
        corrections->addWidget(box);
        corrections->addSpacing(10);
    }
    boxes->addWidget(correction_boxes_);
    boxes->addStretch(1);
    floating_help_box_ = new QCheckBox(this);
    // The box only forwards to the menu action; the action's handler in build_menus updates the
    // setting.
    connect(floating_help_box_, &QCheckBox::toggled, floating_help_action_, &QAction::setChecked);
    label(floating_help_box_, ui_text::check_floating_help, ui_text::check_floating_help_hint);
    boxes->addWidget(floating_help_box_);
    layout->addLayout(boxes);

    // Below: the entry fields, the labels and the help lines over the table, and the side column
    // as tall as all of them, so that the group table shows all its groups on a small screen.
    auto* lower = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    entry_row_ = new QHBoxLayout;
    // Like the editing row, this row ends in a stretch, and add_entry_tool inserts before it.
    entry_row_->addStretch(1);
    left->addLayout(entry_row_);

    labels_row_ = new QHBoxLayout;
    count_label_ = new QLabel(this);
    count_label_->setStyleSheet(QStringLiteral("color: rgb(0,0,128); font-weight: bold;"));
    file_label_ = new QLabel(this);
    file_label_->setStyleSheet(QStringLiteral("color: rgb(128,0,0); text-decoration: underline;"));
    // The label is styled like a link; eventFilter handles its clicks and reads the shown file
    // again.
    file_label_->setCursor(Qt::PointingHandCursor);
    // The label may shrink to 40 pixels, and update_file_label shortens the path to fit.
    file_label_->setMinimumWidth(40);
    file_label_->installEventFilter(this);
    widget_help_.emplace_back(file_label_, ui_text::label_file_hint);
    widget_help_.emplace_back(count_label_, ui_text::label_count_hint);
    count_label_->installEventFilter(this);
    // The dedication stays hidden unless load_startup_settings finds an acceptable file.
    dedication_ = new QLabel(this);
    dedication_->setStyleSheet(QStringLiteral("color: rgb(0,0,128); font-style: italic;"));
    dedication_->hide();
    labels_row_->addWidget(count_label_);
    labels_row_->addSpacing(24);
    labels_row_->addWidget(file_label_, 1);
    labels_row_->addWidget(dedication_);
    left->addLayout(labels_row_);

    help_area_ = new QLabel(this);
    help_area_->setFrameShape(QFrame::StyledPanel);
    help_area_->setStyleSheet(QStringLiteral("QLabel { background: rgb(255,255,235); color: rgb(0,0,128); padding: 2px; }"));
    // The help area is three text lines tall plus 8 pixels for padding and frame, matching the
    // three lines that hover help passes.
    help_area_->setFixedHeight(3 * help_area_->fontMetrics().lineSpacing() + 8);
    help_area_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text, so that characters in messages are never read as markup.
    help_area_->setTextFormat(Qt::PlainText);
    help_area_->setMinimumWidth(40);
    widget_help_.emplace_back(help_area_, ui_text::help_area_hint);
    left->addWidget(help_area_);
    left->addWidget(view_, 1);
    lower->addLayout(left, 1);

    side_area_ = new SideColumnArea(this);
    side_area_->setWidgetResizable(true);
    side_area_->setFrameShape(QFrame::NoFrame);
    // No horizontal bar: the width comes from SideColumnArea, so the column only ever scrolls
    // down.
    side_area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* side = new QWidget(side_area_);
    side_column_ = new QVBoxLayout(side);
    side_column_->setContentsMargins(0, 0, 0, 0);
    // The bottom stretch keeps panels stacked from the top; add_side_panel inserts each one above
    // it.
    side_column_->addStretch(1);
    side_area_->setWidget(side);
    lower->addWidget(side_area_);
    layout->addLayout(lower, 1);

    // The whole central widget sits in an outer scroll area. With widgetResizable it fills the
    // window when there is room, and it scrolls when the screen is smaller than the layout's
    // minimum size.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(central);
    setCentralWidget(scroll);
}

QMenu* MainWindow::add_menu(const QString& title) {
    auto* menu = new QMenu(title, this);
    // Added menus go just before Language, so Language and Help stay last. Their titles come from
    // the caller, and apply_catalogue does not re-text them.
    menuBar()->insertMenu(language_menu_->menuAction(), menu);
    return menu;
}

void MainWindow::add_button(QWidget* button) {
    // The new button takes Quit's index, which pushes Quit one place to the right.
    button_row_->insert_widget(button_row_->indexOf(quit_button_), button);  // "Quitter" stays last
}

// Tools are inserted before the trailing stretch, so they line up from the left in the order they
// were added.
void MainWindow::add_editing_tool(QWidget* tool) { editing_row_->insertWidget(editing_row_->count() - 1, tool); }

void MainWindow::add_entry_tool(QWidget* tool) { entry_row_->insertWidget(entry_row_->count() - 1, tool); }

// These tools are appended after the file label, whose stretch of 1 keeps them at the right end of
// the row.
void MainWindow::add_label_row_tool(QWidget* tool) {
    labels_row_->addSpacing(8);
    labels_row_->addWidget(tool);
}

// Panels are inserted above the bottom stretch, in the order they are added.
void MainWindow::add_side_panel(QWidget* panel) { side_column_->insertWidget(side_column_->count() - 1, panel); }

// Listeners run at the end of each apply_catalogue, after the window's own captions and labels are
// set.
void MainWindow::add_catalogue_listener(std::function<void()> listener) {
    catalogue_listeners_.push_back(std::move(listener));
}

// Up to three message numbers are shown in the help area on hover; a 0 leaves that line blank.
void MainWindow::add_help_lines(QWidget* widget, std::array<int, 3> lines) {
    help_lines_.emplace_back(widget, lines);
    widget->installEventFilter(this);
}

// Call this after a read or write hook in state_.documents is set or cleared; the menu entries and
// buttons are enabled only while their hook is set.
void MainWindow::documents_changed() {
    const bool can_read = static_cast<bool>(state_.documents.read);
    const bool can_write = static_cast<bool>(state_.documents.write);
    document_actions_[0]->setEnabled(can_read);
    document_actions_[1]->setEnabled(can_read);
    document_actions_[2]->setEnabled(can_write);
    open_button_->setEnabled(can_read);
    open_data_button_->setEnabled(can_read);
    save_button_->setEnabled(can_write);
}

// ---- start-up ----

void MainWindow::load_startup_settings() {
    // Only the language is read here. The other session settings are read at the end, followed by
    // refresh_options, so the boxes and ticks show the values just read.
    state_.settings.language = read_language_setting(state_.settings_file, state_.paths);

    std::error_code error;
    const auto ded = std::filesystem::current_path(error) / std::string(dedication_file);
    const auto lines = read_text_lines(ded);
    // The dedication is accepted only if the first line has at least four characters and
    // characters 2 and 3 are "di". The size test also keeps compare from throwing on a short line.
    // At most three lines are shown, one per line of the label.
    if (lines && !lines->empty() && lines->front().size() >= 4 && lines->front().compare(2, 2, "di") == 0) {
        QStringList shown;
        for (std::size_t i = 0; i < std::min<std::size_t>(3, lines->size()); ++i)
            shown << QString::fromStdString((*lines)[i]);
        dedication_->setText(shown.join(QLatin1Char('\n')));
        dedication_->show();
    }

    state_.recent.load();
    // Saves killed on an earlier run left their temporary files beside what they wrote.
    remove_stale_temporaries_in(state_.paths.application_directory());
    // Each non-empty recent entry is also passed to remove_stale_temporaries, and empty slots are
    // skipped.
    for (const auto& entry : state_.recent.entries()) {
        if (!entry.empty()) remove_stale_temporaries(entry);
    }
    refresh_recent_menus();
    read_session_settings(state_.settings_file, state_.paths.application_directory(), state_.settings);
    refresh_options();
}

// The simplified display hides the whole block of correction boxes, labels included.
void MainWindow::set_simplified_display(bool simplified) { correction_boxes_->setVisible(!simplified); }

void MainWindow::refresh_options() {
    // While the ticks are set, the signals of both actions and the box are blocked, so loaded
    // values neither go back into the settings nor bounce between box and action. The line edits
    // react only to returnPressed, so setting their text emits nothing.
    const QSignalBlocker block_help(floating_help_action_), block_quit(quit_direct_action_),
        block_box(floating_help_box_);
    floating_help_action_->setChecked(state_.settings.floating_help);
    floating_help_box_->setChecked(state_.settings.floating_help);
    quit_direct_action_->setChecked(state_.settings.quit_without_confirmation);
    for (const auto& [box, value] : settings_boxes_) box->setText(QString::fromStdString(state_.settings.*value));
    emit settings_reloaded();
}

// Loads the catalogue for the language setting and re-texts every registered action, button,
// label, box label and tool tip. It then resets the language ticks and the numbers tick, refreshes
// the count and file labels, and runs the listeners.
void MainWindow::apply_catalogue() {
    select_language(state_.catalogue, state_.settings.language,
                    [this](std::string_view name) { return state_.language_file(name); }, dialogs_);
    const auto text = [this](int n) { return to_qt(state_.message(n)); };
    for (const auto& item : labelled_) {
        const QString caption = (item.leading_space ? QStringLiteral(" ") : QString()) + text(item.caption);
        if (item.action) {
            // An action with caption 0 keeps its text; this is how the recent-file actions keep
            // the paths that refresh_recent_menus gave them.
            if (item.caption) item.action->setText(caption);
            if (item.hint) item.action->setStatusTip(text(item.hint));
        } else if (item.button) {
            item.button->setText(caption);
            if (item.hint) item.button->setToolTip(text(item.hint));
        } else {
            // A label's hint is not set here; the loop over widget_help_ below gives it as a tool
            // tip.
            item.text->setText(caption);
        }
    }
    for (const auto& [label, caption] : box_labels_) label->setText(text(caption));
    // Buttons already received their tool tip above; every other widget with a hint, such as the
    // file, count and help labels, receives it here.
    for (const auto& [widget, hint] : widget_help_)
        if (!qobject_cast<QAbstractButton*>(widget)) widget->setToolTip(text(hint));
    options_menu_->menuAction()->setVisible(!options_menu_->isEmpty());  // until options are plugged in

    const std::string_view key = language_menu_key(state_.settings.language);
    for (const auto& [action, action_key] : language_actions_) action->setChecked(action_key == key);
    {
        const QSignalBlocker block(with_numbers_);
        with_numbers_->setChecked(state_.catalogue.with_numbers());
    }
    update_count_label();
    update_file_label();
    for (const auto& listener : catalogue_listeners_) listener();
    // updateGeometry makes the layout ask SideColumnArea for its width again.
    side_area_->updateGeometry();  // the panels' new captions may need another width
}

// The start argument picks the action. The empty-start value opens nothing, and an empty string
// offers the safety copy. A path containing .qvl or .QVL anywhere (so "a.qvl.bak" too) is read as
// a complete document that replaces the table. One containing .XLS in any case goes to the
// workbook importer, if one is set, and other paths are ignored.
void MainWindow::process_command_line(const std::string& document) {
    state_.modified = false;
    if (document == empty_start_document) return;
    if (document.empty()) {
        offer_recovery();
        return;
    }
    if (contains(document, ".qvl") || contains(document, ".QVL")) {
        state_.table.set_create_missing_columns(true);
        read_into_table(document, DocumentReading::complete, QString(), true);
        // The document just read starts unmodified, whatever the reading did.
        state_.modified = false;
    } else if (contains(upper(document), ".XLS") && state_.documents.import_workbook) {
        state_.documents.import_workbook(document);
        table_replaced();
    }
}

void MainWindow::offer_recovery() {
    // Without a reader the copy cannot be recovered now; it is kept for a later start.
    if (!state_.documents.read) return;
    const auto& folder = state_.paths.application_directory();
    // restore_safety_copy is given a reader that replaces the whole table with the copy.
    const bool recovered = restore_safety_copy(folder, safety_copy_hooks(), [this](const std::filesystem::path& copy) {
        return state_.documents.read(copy, DocumentReading::complete, TableMerge::replace);
    });
    if (!recovered) return;
    // current_file points at the copy itself, so a later Save proposes the copy's stem as the
    // name.
    state_.current_file = safety_copy_path(folder).string();
    table_replaced();
    state_.modified = true;  // recovered work is not saved anywhere yet
}

// Hooks for restoring and removing the safety copy: the dialogs and the catalogue, with the other
// two members left empty.
DocumentHooks MainWindow::safety_copy_hooks() const { return {dialogs_, &state_.catalogue, {}, {}}; }

// ---- labels and help ----

QString MainWindow::count_text() const { return count_label_->text(); }
QString MainWindow::file_text() const { return file_label_->text(); }
QString MainWindow::help_text() const { return help_area_->text(); }

// Returns the first registered action with this caption number, or null when there is none.
QAction* MainWindow::action_for(int message) const {
    for (const auto& item : labelled_)
        if (item.action && item.caption == message) return item.action;
    return nullptr;
}

void MainWindow::update_count_label() { count_label_->setText(to_qt(count_label_text(state_))); }

void MainWindow::update_file_label() {
    if (state_.current_file.empty()) {
        file_label_->setText(to_qt(state_.message(ui_text::label_file)));
        setWindowTitle(QString::fromStdString(product_title()));
        emit document_shown();
        return;
    }
    // A quarter of the room right of the label, but at least 100 characters.
    const int room = width() - file_label_->x() - file_label_->width();
    const auto limit = static_cast<std::size_t>(std::max(100, static_cast<int>(std::lround(room / 4.0))));
    const QString shown = QString::fromStdString(shortened_path(state_.current_file, limit));
    file_label_->setText(shown);
    // The shortened path is appended directly to the product title.
    setWindowTitle(QString::fromStdString(product_title()) + shown);
    emit document_shown();
}

void MainWindow::refresh_recent_menus() {
    const auto& entries = state_.recent.entries();
    // Only slot 0 is tested, so the separator and the Reopen submenu are hidden whenever slot 0 is
    // empty, whatever the later slots hold.
    recent_separator_->setVisible(!entries[0].empty());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // menu_caption doubles each "&" so that the path is not read as an accelerator; the path
        // is shortened to 100 characters.
        const QString caption = menu_caption(shortened_path(entries[i], 100));
        for (auto* action : {recent_file_actions_[i], recent_reopen_actions_[i]}) {
            action->setText(caption);
            action->setVisible(!entries[i].empty());
        }
    }
    reopen_menu_->setEnabled(!entries[0].empty());
}

void MainWindow::show_column_help(int column, const QPoint& global) {
    // A negative column means the pointer left the columns; only the floating box hides, and the
    // help area keeps its last text.
    if (column < 0) {
        floating_help_->hide();
        return;
    }
    HelpContext context;
    context.tds_without_sio2 = state_.settings.tds_without_sio2;
    context.tritium_initial = state_.settings.tritium_initial;
    // help_values_, when set, may fill further context before column_help builds the lines.
    if (help_values_) help_values_(context);
    show_help_lines(column_help(state_.table, state_.catalogue, column, context), global);
}

void MainWindow::show_help_lines(const HelpLines& lines, const QPoint& global) {
    QStringList shown;
    for (const auto& line : lines) shown << to_qt(line);
    const QString text = shown.join(QLatin1Char('\n'));
    // The help area is always updated, whether or not the floating box appears.
    help_area_->setText(text);
    const bool any = std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return !trim(l).empty(); });
    // The floating box needs the option on, at least one non-blank line and a position. Hover help
    // from eventFilter passes a null point, so it fills only the help area; a pointer at exactly
    // (0,0) also counts as no position.
    if (!state_.settings.floating_help || !any || global.isNull()) {
        floating_help_->hide();
        return;
    }
    floating_help_->setText(text);
    floating_help_->adjustSize();
    // 20 pixels above the pointer, kept inside the screen's width.
    const QScreen* screen = QGuiApplication::screenAt(global);
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
    // max keeps the upper bound from falling below the left edge when the box is wider than the
    // screen, so clamp's bounds stay ordered. For example, on a 0..1919 screen with a 300-pixel
    // box, a pointer at x 1800 gives 1619.
    const int x = std::clamp(global.x(), area.left(), std::max(area.left(), area.right() - floating_help_->width()));
    // The box's bottom edge sits 20 pixels above the pointer.
    floating_help_->move(x, global.y() - 20 - floating_help_->height());
    floating_help_->show();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const auto* widget = qobject_cast<QWidget*>(watched);
    // Windows are filtered only after show_tool_window installs the filter; hiding one re-enables
    // the main window that was disabled there.
    if (event->type() == QEvent::Hide && widget && widget->isWindow()) {
        setEnabled(true);  // a tool window opened over this one was closed or hidden
    } else if (event->type() == QEvent::Enter) {
        // The hint goes on the first line, followed by two blank lines. A widget found in both
        // lists shows the help_lines_ text last.
        for (const auto& [widget, hint] : widget_help_)
            if (widget == watched) show_help_lines({state_.message(hint), "", ""}, {});
        // A 0 in an entry of add_help_lines gives a blank line.
        const auto line = [this](int n) { return n ? state_.message(n) : std::string(); };
        for (const auto& [widget, lines] : help_lines_)
            if (widget == watched) show_help_lines({line(lines[0]), line(lines[1]), line(lines[2])}, {});
    } else if (watched == file_label_ && event->type() == QEvent::MouseButtonRelease) {
        // Clicking the file label reopens the file it shows.
        std::error_code error;
        if (!state_.current_file.empty() && std::filesystem::exists(state_.current_file, error)) {
            const auto kind = input_kind(state_.current_file);
            // Documents and text files are read again as complete documents, and a text file may
            // only replace the table. Other kinds go through reopen, which picks the prn or
            // workbook route.
            if (kind == InputKind::document || kind == InputKind::text) {
                state_.table.set_create_missing_columns(true);
                read_into_table(state_.current_file, DocumentReading::complete, QString(), kind == InputKind::text);
            } else {
                reopen(state_.current_file);
            }
        }
        // The click is consumed in every case, even when no file is shown or the file no longer
        // exists.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- languages and options ----

void MainWindow::choose_language(std::string file) {
    // Stores the language file name or path and rebuilds all captions from it.
    state_.settings.language = std::move(file);
    apply_catalogue();
}

void MainWindow::choose_other_language() {
    FileRequest request{to_qt(state_.message(messages::other_language_title)),
                        QString::fromStdString(state_.paths.executable_directory().string()),
                        qt_filter("Quelvane_lng*.??.txt|Quelvane_lng*.??.txt|" + state_.message(messages::all_files) + " (*.*)|*.*"), {}};
    // The dialog opens in the executable's directory, filtered to language files or to all files.
    const auto chosen = choose_file(request);
    if (!chosen) {
        apply_catalogue();  // the ticks go back to the language in use
        return;
    }
    // A file from one of the program's own folders is kept by name, any other by its full path.
    const std::filesystem::path path(*chosen);
    // A chosen file is kept by bare name only when find_file finds that name and it is the very
    // same file; a copy with the same name elsewhere keeps its full path. equivalent reports false
    // with an error when either path does not exist.
    const auto found = state_.paths.find_file(path.filename().string());
    std::error_code error;
    const bool own = found && std::filesystem::equivalent(*found, path, error);
    choose_language(own ? path.filename().string() : *chosen);
}

void MainWindow::edit_language_file() {
    // The editor receives the language file for the current setting, started from the application
    // directory.
    processes_.open_in_editor({state_.language_file(state_.settings.language)}, state_.paths.application_directory());
}

void MainWindow::edit_settings_file() {
    processes_.open_in_editor({state_.settings_file.path()}, state_.paths.application_directory());
    // The settings are read again right after the editor call; this picks up the edits only if
    // open_in_editor returns after the editor is closed.
    read_session_settings(state_.settings_file, state_.paths.application_directory(), state_.settings);
    refresh_options();
    emit calculation_settings_changed();
}

// The trimmed text must pass is_number. Otherwise the box gets back the stored value and a beep
// sounds, and nothing is emitted.
void MainWindow::take_settings_box(QLineEdit* box, std::string SessionSettings::*value) {
    const std::string text = box->text().trimmed().toStdString();
    if (!is_number(text)) {  // a typing slip must not reach the calculation or the settings file
        box->setText(QString::fromStdString(state_.settings.*value));
        QApplication::beep();
        return;
    }
    // The trimmed text is stored as it is, and listeners are told that calculation settings
    // changed.
    state_.settings.*value = text;
    emit calculation_settings_changed();
}

void MainWindow::edit_correspondence_list() {
    // With the single choice "K", the dialog only informs, and its answer is not used.
    dialogs_->ask(state_.message(messages::correspondence_title), "K", state_.message(messages::correspondence_text));
    // The user edits his own copy: the shipped list may not be writable.
    const auto list = state_.paths.application_directory() / std::string(correspondence_file_name);
    std::error_code error;
    // The copy is created only when it is missing, so later calls never overwrite the user's
    // edits.
    if (!std::filesystem::exists(list, error)) {
        const auto shipped = state_.paths.find_file(correspondence_file_name);
        const auto lines = shipped ? read_text_lines(*shipped) : std::nullopt;
        // Lines beginning with an apostrophe are comments: the new list starts with its own rule.
        if (!write_text_lines(list, lines.value_or(std::vector<std::string>{
                                        "' " + state_.message(messages::correspondence_text)}))) {
            // When the write fails, the path is shown and no editor opens.
            dialogs_->show_message(list.string());
            return;
        }
    }
    processes_.open_in_editor({list}, state_.paths.application_directory());
}

void MainWindow::write_reserved_words() {
    const std::string question = state_.message(messages::reserved_words_question) + "\n" +
                                 state_.message(messages::reserved_words_question_detail);
    // Any answer other than 'O' ends here without writing anything.
    if (dialogs_->ask("", "ON", question) != 'O') return;
    const auto& dir = state_.paths.application_directory();
    const auto lines = reserved_words_lines(state_.table, state_.catalogue);
    const auto list = dir / std::string(reserved_words_file_name);
    if (!write_text_lines(list, lines)) {
        dialogs_->show_message(list.string());
        return;
    }
    std::string text;
    // Lines are joined with CRLF for the clipboard, and the last line gets one too.
    for (const auto& line : lines) text += line + "\r\n";
    clipboard_.set_text(text);
    // The user edits his own copy of the extra-columns file: the shipped one may not be writable.
    const auto extra = dir / std::string(extra_columns_file_name);
    std::error_code error;
    // The extra-columns file is created once, from the shipped file's lines, or empty if there is
    // none.
    if (!std::filesystem::exists(extra, error)) {
        const auto shipped = state_.paths.find_file(extra_columns_file_name);
        const auto shipped_lines = shipped ? read_text_lines(*shipped) : std::nullopt;
        write_text_lines(extra, shipped_lines.value_or(std::vector<std::string>{}));
    }
    processes_.open_in_editor({list, extra}, dir, true);
}

// ---- documents ----

std::optional<std::string> MainWindow::choose_file(const FileRequest& request) {
    // When choose_file_ is set, it answers every request and no dialog is shown.
    if (choose_file_) return choose_file_(request);
    // A folder request returns the chosen directory; cancelling returns nullopt.
    if (request.folder) {
        const QString folder = QFileDialog::getExistingDirectory(this, request.title, request.directory);
        if (folder.isEmpty()) return std::nullopt;
        return folder.toStdString();
    }
    // A save dialog starts on the proposed name inside the directory; an open dialog starts in the
    // directory with the filter.
    const QString name =
        request.folder ? QFileDialog::getExistingDirectory(this, request.title, request.directory)
        : request.save ? QFileDialog::getSaveFileName(this, request.title,
                                                    QDir(request.directory).filePath(request.proposed), request.filter)
                     : QFileDialog::getOpenFileName(this, request.title, request.directory, request.filter);
    if (name.isEmpty()) return std::nullopt;
    return name.toStdString();
}

// The folder is stored in the settings and written at once to the settings file under "rep_qvl".
// With both set, it also becomes the workbook folder under "rep_xls". Reading passes true and
// saving passes false.
void MainWindow::remember_document_folder(const std::string& path, bool both) {
    const std::string folder = folder_of(path);
    state_.settings.document_dir = folder;
    state_.settings_file.write_setting("rep_qvl", folder);
    if (both) {
        state_.settings.workbook_dir = folder;
        state_.settings_file.write_setting("rep_xls", folder);
    }
}

void MainWindow::open_document(DocumentReading reading) {
    if (!state_.documents.read) return;
    const bool complete = reading == DocumentReading::complete;
    const QString title = to_qt(state_.message(complete ? messages::open_complete_title : messages::open_data_only_title));
    // The complete reading also lists .txt and .csv in its first filter, while the data-only
    // reading lists .qvl alone.
    const std::string filter = state_.message(messages::document_filter) +
                               (complete ? " (*.qvl,*.txt,*.csv)|*.qvl;*.txt;*.csv|Texte Tab (*.txt)|*.txt|"
                                         : " (*.qvl)|*.qvl|Texte Tab (*.txt)|*.txt|") +
                               state_.message(messages::all_files) + " (*.*)|*.*";
    const auto chosen =
        choose_file({title, QString::fromStdString(state_.settings.document_dir), qt_filter(filter), {}});
    // This is set even when the dialog is cancelled.
    state_.table.set_create_missing_columns(true);
    if (!chosen) {
        update_file_label();
        return;
    }
    std::string path = *chosen;
    // A file name without any dot gets ".qvl": "essai" becomes "essai.qvl", while "essai.v2" stays
    // as it is.
    if (!contains(std::filesystem::path(path).filename().string(), ".")) path += ".qvl";
    read_into_table(path, reading, title, false);
}

bool MainWindow::read_into_table(const std::string& path, DocumentReading reading, const QString& title,
                                 bool replace_only) {
    if (!state_.documents.read) return false;
    TableMerge merge = TableMerge::replace;
    // A text file replaces the table directly; a document asks whether to replace or append.
    if (state_.table.analysis_count() > 0 && input_kind(path) != InputKind::text) {
        const std::string question =
            state_.message(messages::merge_question) + "\r\r" + state_.message(messages::merge_question_detail);
        // The choice string lists the answers offered; with replace_only there is no 'N'. 'E'
        // cancels, 'N' appends and any other answer replaces.
        const char answer = dialogs_->ask(title.toStdString(), replace_only ? "OE" : "ONE", question,
                                          state_.message(messages::merge_append), state_.message(messages::merge_replace));
        if (answer == 'E') return false;
        if (answer == 'N') merge = TableMerge::append;
    }
    bool ok = false;
    {
        // Events are serviced between the rows read: a second Open, a recent file or closing
        // must wait for this reading and the pass that ends it.
        set_busy(true);
        // The guard's destructor calls set_busy(false) even if the read hook throws, so closeEvent
        // is not left ignoring closes.
        const struct Release {
            MainWindow& window;
            ~Release() { window.set_busy(false); }
        } release{*this};
        ok = state_.documents.read(path, reading, merge);
    }
    if (ok) {
        state_.current_file = path;
        state_.recent.remember(path);
        refresh_recent_menus();
        remember_document_folder(path, true);
        // After a replace the table matches the file, but after an append the result exists in no
        // file, so it counts as modified.
        state_.modified = merge == TableMerge::append;
    }
    // A file that could not be read left the table as it was, unsaved changes included.
    table_replaced();
    // After a merge the title shows the headings of the file appended.
    const std::string merged = std::exchange(state_.merged_headings, {});
    // merged_headings is taken and cleared in every case, so a failed or replacing read cannot
    // leave it for the next merge. The title is set after table_replaced, which has just set it to
    // the path.
    if (ok && merge == TableMerge::append && !merged.empty()) setWindowTitle(to_qt(merged));
    return ok;
}

void MainWindow::reopen(const std::string& path) {
    if (path.empty()) return;
    const auto kind = input_kind(path);
    // The .txt test is case-insensitive: "DATA.Txt" counts.
    const bool tab_text = upper(std::filesystem::path(path).extension().string()) == ".TXT";
    if (kind == InputKind::prn) {
        if (state_.documents.open_prn) state_.documents.open_prn(path);
    } else if (kind == InputKind::document || tab_text) {
        state_.table.set_create_missing_columns(true);
        // A replace-only reading applies when the settings allow only text files or the file is
        // .txt.
        read_into_table(path, DocumentReading::complete, QString(), state_.settings.text_files_only() || tab_text);
    } else if (state_.documents.import_workbook) {
        state_.documents.import_workbook(path);
        table_replaced();
    }
    // The folder is remembered for every kind of file, even when reading failed or no handler was
    // set.
    remember_document_folder(path, true);
}

bool MainWindow::save_document() {
    if (!state_.documents.write) return false;
    if (state_.table.analysis_count() == 0) {
        dialogs_->show_message(state_.message(messages::empty_table));
        return false;
    }
    const std::string filter = state_.message(messages::document_filter) + " (*.qvl)|*.qvl|" +
                               state_.message(messages::all_files) + " (*.*)|*.*";
    // The stem of the current file is proposed, so an empty current_file proposes an empty name.
    const QString proposed = QString::fromStdString(std::filesystem::path(state_.current_file).stem().string());
    const auto chosen = choose_file({to_qt(state_.message(messages::save_dialog_title)),
                                     QString::fromStdString(state_.settings.document_dir), qt_filter(filter), proposed,
                                     true});
    if (!chosen) return false;
    std::string path = *chosen;
    // The ".QVL" test runs on the upper-cased whole path, so "a.qvl.bak" gets no extension added.
    if (!contains(upper(path), ".QVL")) path += ".qvl";
    // A failed write changes nothing: the folder, the recent list, the modified flag and the
    // current file all stay as they were.
    if (!state_.documents.write(path)) return false;
    remember_document_folder(path, false);
    state_.recent.remember(path);
    refresh_recent_menus();
    state_.modified = false;
    state_.current_file = path;
    update_file_label();
    return true;
}

void MainWindow::table_replaced() {
    model_->reload();
    // As in any grid, some cell is always current: the first one right of the frozen columns.
    view_->setCurrentIndex(model_->index(0, std::min(view_->frozen_columns(), model_->columnCount() - 1)));
    update_count_label();
    update_file_label();
}

// Unlike table_replaced, this keeps the current cell and leaves the labels alone.
void MainWindow::table_values_changed() { model_->cells_changed(); }

bool MainWindow::write_autosave() {
    // Writes the current document state as the safety copy in the application directory.
    return save_safety_copy(state_.paths.application_directory(), state_.document_state());
}

// The safety copy is written, the main window is disabled and the tool window is placed over it.
// The main window is enabled again when the tool window is hidden (eventFilter) or destroyed.
void MainWindow::show_tool_window(QWidget* window) {
    write_autosave();
    setEnabled(false);
    // The main window's place, but never beyond the screen, frame included.
    const QRect frame = frameGeometry(), inner = geometry();
    const QMargins borders(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                           frame.bottom() - inner.bottom());
    // For example, with 8-pixel side and bottom borders and a 31-pixel title bar, a 1920 x 1040
    // area leaves 1904 x 1001 for the client rectangle.
    const QRect area = screen() ? screen()->availableGeometry().marginsRemoved(borders) : inner;
    window->setGeometry(inner.intersected(area));
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, this, [this] { setEnabled(true); });
    window->show();
}

// The panel is sized to its content, centred on the main window's client area and raised above
// other windows.
void MainWindow::show_panel_over(QWidget* panel) const {
    panel->adjustSize();
    QRect frame = panel->geometry();
    frame.moveCenter(geometry().center());
    panel->setGeometry(frame);
    panel->show();
    panel->raise();
}

// ---- shutdown ----

void MainWindow::delete_autosave() { remove_safety_copy(state_.paths.application_directory(), safety_copy_hooks()); }

bool MainWindow::request_exit() {
    // The pointer is moved 150 pixels left of the screen's centre before any question appears.
    if (const QScreen* screen = this->screen()) QCursor::setPos(screen->geometry().center() - QPoint(150, 0));
    // Saving is asked about only when the session is modified, the table is not empty and
    // confirmation is not switched off.
    if (state_.modified && state_.table.analysis_count() > 0 && !state_.settings.quit_without_confirmation) {
        const std::string text = "\r\r" + state_.message(messages::save_question);
        const char answer = dialogs_->ask(state_.message(messages::save_question_title), "ONE", text,
                                          state_.message(messages::save_question_no),
                                          state_.message(messages::save_question_yes));
        // After 'O', the exit question follows even if the save is cancelled or fails. After 'N',
        // the safety copy is deleted and the application ends without writing session settings.
        // Any other answer goes on to the exit question.
        if (answer == 'O') {
            save_document();
        } else if (answer == 'N') {
            delete_autosave();
            end_application();
            return true;
        }
    }
    // The settings are written before the final question, so they are saved even if the user then
    // stays.
    write_session_settings(state_.settings_file, state_.settings);
    // Without confirmation the application ends here and the safety copy is not deleted.
    if (state_.settings.quit_without_confirmation) {
        end_application();
        return true;
    }
    // Only 'O' deletes the safety copy and ends; any other answer returns false and the window
    // stays.
    if (dialogs_->ask(state_.message(messages::exit_question_title), "ON", state_.message(messages::exit_question),
                      state_.message(messages::exit_question_no), state_.message(messages::exit_question_yes)) == 'O') {
        delete_autosave();
        end_application();
        return true;
    }
    return false;
}

void MainWindow::end_application() {
    // ended_ lets closeEvent accept the next close; the window does not close itself here, and
    // listeners of application_ended carry on from there.
    ended_ = true;
    floating_help_->hide();
    hide();
    emit application_ended();
}

// Closes are accepted only after end_application. While a reading is in progress they are ignored,
// and otherwise they start the usual exit questions.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (ended_) {
        event->accept();
        return;
    }
    if (busy()) {  // the pass or the reading ends first (or is stopped with ESC)
        event->ignore();
        return;
    }
    event->ignore();  // the window never closes by itself: the shutdown sequence decides
    request_exit();
}

void MainWindow::end_at_once() {
    // Only the safety copy is written: no settings, no questions and no destructors.
    write_autosave();
    terminate_();
}

// Called by the table through the quit handler set in the constructor.
void MainWindow::quit_after_missing_column() {
    // The user chose to quit rather than go on without the column: keep the table first.
    write_autosave();
    // External processes matching the given name are stopped before the process ends.
    stop_all_processes(processes_, "EXCEL");
    terminate_();
}

}  // namespace quelvane
