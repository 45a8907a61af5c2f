/*
 * Runs the clustering on table columns named in a column-list file, or on random samples, and
 * shows the tree picture, the cut's figures and a running text history. open switches back to
 * table mode, reloads the list and calculates. Ticks, Enter in the boxes, the normalisation box
 * and the buttons all end in calculate, which builds a DataMatrix, stores the run in run_ and
 * hands it to show_result. picture_ is redrawn for each result and serves the screen, the image
 * files and the clipboard. assign_to_table writes run_'s groups into the table only outside random
 * mode, and only after a question and an autosave.
 */
#include "gui/clustering_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <cstdio>
#include <filesystem>

#include "gui/catalogue_texts.h"
#include "gui/export_panel.h"
#include "gui/main_window.h"
#include "gui/message_dialog.h"
#include "gui/statistics_messages.h"
#include "gui/ui_text_ids.h"
#include "render/picture_files.h"
#include "render/picture_output.h"
#include "statistics/clustering_data.h"
#include "statistics/clustering_picture.h"
#include "statistics/column_list_file.h"
#include "workspace/cell_text.h"
#include "workspace/groups.h"
#include "workspace/ports.h"

namespace quelvane {

namespace ui = ui_text;

namespace {

std::string three_decimals(double value) {
    char text[64];
    // For example, 2.34567 becomes "2.346". snprintf truncates to the buffer rather than writing
    // past it.
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

}  // namespace

// random_ is seeded once from std::random_device, so successive random runs differ. picture_
// starts at the fixed clustering_picture_size.
ClusteringWindow::ClusteringWindow(MainWindow& window, ExportPanel& export_panel, Clipboard& clipboard,
                                   std::function<void()> groups_assigned)
    : QWidget(nullptr, Qt::Window), window_(window), export_panel_(export_panel), clipboard_(clipboard),
      groups_assigned_(std::move(groups_assigned)), texts_(std::make_unique<CatalogueTexts>(window.state().catalogue)),
      random_(std::random_device{}()), picture_(clustering_picture_size) {
    build();
}

ClusteringWindow::~ClusteringWindow() = default;

void ClusteringWindow::build() {
    auto* layout = new QHBoxLayout(this);
    texts_->add([this] { setWindowTitle(QStringLiteral("CHD")); });

    auto* pictures = new QVBoxLayout;
    auto* heading = texts_->labelled(new QLabel(this), ui::clustering_title);
    pictures->addWidget(heading);
    image_ = new QLabel(this);
    // The label is fixed to the picture's size, so the pixmap is shown unscaled.
    image_->setFixedSize(clustering_picture_size.width, clustering_picture_size.height);
    image_->setFrameShape(QFrame::Panel);
    image_->setFrameShadow(QFrame::Sunken);
    pictures->addWidget(image_);
    sample_count_ = new QLabel(this);
    description_ = new QLabel(this);
    pictures->addWidget(sample_count_);
    pictures->addWidget(description_);
    history_ = new QPlainTextEdit(this);
    history_->setReadOnly(true);
    pictures->addWidget(history_, 1);
    layout->addLayout(pictures, 1);

    auto* controls = new QVBoxLayout;
    auto* settings = new QGridLayout;
    settings->addWidget(texts_->labelled(new QLabel(this), ui::clustering_threshold), 0, 0);
    threshold_ = new QLineEdit(QStringLiteral("25"), this);
    // Digits, "." and "," are accepted, and an empty box is allowed.
    threshold_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), threshold_));
    // textEdited fires only on user edits, not on setText, so this rewrite does not loop. The
    // cursor is saved because setText moves it to the end.
    connect(threshold_, &QLineEdit::textEdited, this, [this](QString text) {
        // The threshold is written with a comma, as the history shows it.
        const int cursor = threshold_->cursorPosition();
        threshold_->setText(text.replace(QLatin1Char('.'), QLatin1Char(',')));
        threshold_->setCursorPosition(cursor);
    });
    connect(threshold_, &QLineEdit::returnPressed, this, &ClusteringWindow::calculate);
    settings->addWidget(threshold_, 0, 1);
    normalise_ = texts_->labelled(new QCheckBox(this), ui::clustering_normalisation);
    normalise_->setChecked(true);
    // clicked, not toggled, so only a user click recalculates.
    connect(normalise_, &QCheckBox::clicked, this, &ClusteringWindow::calculate);
    settings->addWidget(normalise_, 1, 0, 1, 2);
    random_sizes_ = new QWidget(this);
    auto* sizes = new QHBoxLayout(random_sizes_);
    sizes->setContentsMargins(0, 0, 0, 0);
    const auto size_box = [&](const char* name, const char* initial) {
        sizes->addWidget(new QLabel(QString::fromLatin1(name), random_sizes_));  // N samples, P parameters
        auto* box = new QLineEdit(QString::fromLatin1(initial), random_sizes_);
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
        connect(box, &QLineEdit::returnPressed, this, &ClusteringWindow::calculate);
        sizes->addWidget(box);
        return box;
    };
    // Defaults are N 5 and P 3. The row stays hidden until random mode.
    samples_ = size_box("N", "5");
    random_parameters_ = size_box("P", "3");
    random_sizes_->hide();
    settings->addWidget(random_sizes_, 2, 0, 1, 2);
    controls->addLayout(settings);

    real_threshold_ = new QLabel(this);
    distances_ = new QLabel(this);
    groups_ = new QLabel(this);
    for (QLabel* label : {real_threshold_, distances_, groups_}) controls->addWidget(label);

    controls->addWidget(texts_->labelled(new QLabel(this), ui::clustering_parameters));
    parameters_ = new QListWidget(this);
    // Fires on every check-state change. load_parameters blocks signals while it fills the list.
    connect(parameters_, &QListWidget::itemChanged, this, &ClusteringWindow::parameter_ticked);
    controls->addWidget(parameters_, 1);

    const auto add = [&](int caption, int hint, auto action) {
        auto* b = texts_->labelled(new QPushButton(this), caption, hint);
        connect(b, &QPushButton::clicked, this, action);
        controls->addWidget(b);
        return b;
    };
    add(ui::tool_calculate, 0, [this] { calculate(); });
    // Kept so set_random_mode can hide them; in random mode there is no list to change and no
    // table to write.
    choose_ = add(ui::clustering_choose_parameters, 0, [this] { choose_parameters(); });
    assign_ = add(ui::clustering_assign, ui::clustering_assign_hint, [this] { assign_to_table(); });
    add(ui::clustering_random, ui::clustering_random_hint, [this] { run_random(); });
    add(ui::clustering_save_image, 0, [this] { save_image(); });
    add(ui::clustering_copy_image, 0, [this] { copy_image(); });
    add(ui::clustering_copy_text, 0, [this] { copy_text(); });
    add(ui::panel_close, 0, [this] { close_after_question(); });
    layout->addLayout(controls);
}

void ClusteringWindow::apply_catalogue() { texts_->apply(); }

std::string ClusteringWindow::text(int message) const { return window_.state().message(message); }

void ClusteringWindow::tell(const std::string& message) const { window_.dialogs().show_message(message); }

void ClusteringWindow::open() {
    window_.show_tool_window(this);
    raise();
    // The table may have changed since the last opening, even under the same file name.
    set_random_mode(false);
    // The list is read before calculate, which takes its columns through ticked_columns.
    load_parameters();
    calculate();
}

void ClusteringWindow::set_random_mode(bool random) {
    random_mode_ = random;
    assign_->setVisible(!random);
    choose_->setVisible(!random);
    random_sizes_->setVisible(random);
}

void ClusteringWindow::load_parameters() {
    const AppState& state = window_.state();
    const auto path = state.paths.application_directory() / std::string(clustering_list_file_name);
    auto spare = path;
    // The spare path is the list's path with "0" appended to the file name.
    spare += "0";
    std::error_code error;
    // When only the spare exists, it is copied into place. The error_code overloads keep failures
    // from throwing, and a failed copy is reported below as a missing list.
    if (!std::filesystem::exists(path, error) && std::filesystem::exists(spare, error))
        std::filesystem::copy_file(spare, path, error);
    columns_.clear();
    const auto read = read_column_list(path);
    if (read.list) columns_ = listed_columns(*read.list, state.table);
    else if (!std::filesystem::exists(path, error)) tell(spare.filename().string() + " " + text(ui::clustering_list_missing));
    else tell(path.filename().string() + " " + text(ui::export_list_unreadable));

    // Without the block, each new item's check state would call parameter_ticked.
    parameters_->blockSignals(true);
    parameters_->clear();
    for (int column : columns_) {
        // Each item shows its column's heading (row 0). Item i stands for columns_[i], which
        // ticked_columns relies on.
        auto* item = new QListWidgetItem(to_qt(state.table.cell(column, 0)), parameters_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    parameters_->blockSignals(false);
    // The history restarts at run 1 with the file name and the settings line.
    run_number_ = 1;
    history_->clear();
    add_history(state.current_file);
    add_history(std::to_string(run_number_) + state_line());
}

std::string ClusteringWindow::state_line() const {
    // With threshold "25", the line ends with the threshold caption and " 25". The middle part is
    // the normalisation text or "=====".
    return "- ===" + (normalise_->isChecked() ? text(ui::clustering_history_normed) : std::string("=====")) + "==== " +
           text(ui::clustering_history_threshold) + " " + threshold_->text().toStdString();
}

void ClusteringWindow::add_history(const std::string& line) { history_->appendPlainText(to_qt(line)); }

std::vector<int> ClusteringWindow::ticked_columns() const {
    std::vector<int> ticked;
    for (int i = 0; i < parameters_->count(); ++i)
        if (parameters_->item(i)->checkState() == Qt::Checked) ticked.push_back(columns_[static_cast<std::size_t>(i)]);
    return ticked;
}

bool ClusteringWindow::enough_parameters(int count) const {
    // At least two parameters are needed; otherwise the count is shown and false returned.
    if (count >= 2) return true;
    tell(" P = " + std::to_string(count) + "\n\n  " + text(ui::clustering_too_few_parameters) + "   \n");
    return false;
}

void ClusteringWindow::parameter_ticked(QListWidgetItem*) {
    // Every tick or untick is a new numbered run in the history, even when too few parameters
    // leave it uncalculated.
    ++run_number_;
    add_history(std::to_string(run_number_) + state_line());
    const auto ticked = ticked_columns();
    // The export panel's marks follow, so the list saved from there is the one used here.
    export_panel_.set_marked_columns(ticked);
    if (enough_parameters(static_cast<int>(ticked.size()))) calculate();
}

void ClusteringWindow::calculate() {
    const AppState& state = window_.state();
    const double threshold = to_number(threshold_->text().toStdString());
    DataMatrix data;
    std::vector<std::string> headings;
    if (random_mode_) {
        // N is at least 1 and P at least 2. An empty or non-numeric box reads as 0 and is raised;
        // for example, N "0" becomes 1. The used values are written back into the boxes.
        const int n = std::max(1, samples_->text().toInt());
        const int p = std::max(2, random_parameters_->text().toInt());
        samples_->setText(QString::number(n));
        random_parameters_->setText(QString::number(p));
        data = random_samples(n, p, random_);
    } else {
        const auto ticked = ticked_columns();
        if (!enough_parameters(static_cast<int>(ticked.size()))) return;
        ClusteringReading reading = read_clustering_data(state.table, ticked);
        // The first unreadable cell is reported with its row, heading and text. run_ and the
        // picture keep the previous result.
        if (!reading.input) {
            const UnreadableValue& bad = *reading.unreadable;
            tell(text(ui::clustering_not_a_number) + " " + std::to_string(bad.row) + ", " + bad.heading + " : <" +
                 bad.text + ">");
            return;
        }
        data = std::move(reading.input->data);
        headings = std::move(reading.input->headings);
    }
    // The sample count is read before data is moved into the run.
    const int samples = data.samples;
    run_ = run_clustering(std::move(data), normalise_->isChecked(), threshold);
    // More groups than group_count only brings a warning; the result is still shown.
    if (!random_mode_ && run_->cut.group_count() > group_count)
        tell(std::to_string(run_->cut.group_count()) + " " + text(ui::clustering_too_many_groups));
    show_result(headings, samples);
}

void ClusteringWindow::show_result(const std::vector<std::string>& headings, int samples) {
    const ClusterCut& cut = run_->cut;
    // A fresh picture, so drawings from earlier runs do not pile up.
    picture_ = RecordedPicture(clustering_picture_size);
    draw_clustering(picture_, run_->merges, cut, sample_names(samples));
    image_->setPixmap(QPixmap::fromImage(render_image(picture_)));

    sample_count_->setText(to_qt(text(ui::clustering_samples) + " " + std::to_string(samples) + "  "));
    description_->setText(to_qt(random_mode_ ? std::string() : parameters_line(headings, window_.state().catalogue)));
    real_threshold_->setText(to_qt(text(ui::clustering_real_threshold) + " " + three_decimals(cut.threshold)));
    distances_->setText(to_qt("  minDist = " + three_decimals(cut.min_distance) + "   maxDist = " +
                              three_decimals(cut.max_distance)));
    groups_->setText(to_qt(quelvane::group_count_text(cut)));
    // The history gets lines only for table runs with a current file name.
    if (random_mode_ || window_.state().current_file.empty()) return;
    add_history(parameters_line(headings, window_.state().catalogue));
    for (const auto& line : group_count_lines(cut)) add_history(line);
}

void ClusteringWindow::assign_to_table() {
    // There is nothing to assign without a result, or in random mode.
    if (!run_ || random_mode_) return;
    AppState& state = window_.state();
    const ClusterCut& cut = run_->cut;
    const std::string question = " " + text(ui::clustering_assign_question) + " " + std::to_string(cut.group_count()) +
                                 " " + text(ui::clustering_assign_question_groups) + " " +
                                 std::to_string(cut.group_of_sample.size()) + " " +
                                 text(ui::clustering_assign_question_samples);
    // Only the answer 'O' goes on.
    if (window_.dialogs().ask("", "ON", question) != 'O') return;
    // The groups typed or drawn before stay recoverable from the safety copy.
    window_.write_autosave();
    // When assign_groups refuses, a message is shown and groups_assigned_ does not run.
    if (!assign_groups(cut, state.table, state.group_table)) {
        tell(text(ui::clustering_rows_changed));
        return;
    }
    groups_assigned_();
}

void ClusteringWindow::choose_parameters() {
    if (window_.dialogs().ask("", "ON", text(ui::clustering_change_list_question)) != 'O') return;
    // The list is reloaded and recalculated only once the export panel calls back.
    export_panel_.open_for_clustering_list([this] {
        load_parameters();
        calculate();
    });
}

void ClusteringWindow::run_random() {
    set_random_mode(true);
    // A sample box reading "0" gets preset sizes N 25, P 15 and threshold 50; otherwise the typed
    // values are kept.
    if (samples_->text() == QStringLiteral("0")) {
        samples_->setText(QStringLiteral("25"));
        random_parameters_->setText(QStringLiteral("15"));
        threshold_->setText(QStringLiteral("50"));
    }
    calculate();
}

void ClusteringWindow::save_image() {
    const AppState& state = window_.state();
    FileRequest request{to_qt(text(ui::clustering_save_image_title)),
                        to_qt(state.paths.application_directory().string()),
                        QStringLiteral("BMP (*.bmp);;PNG (*.png);;SVG (*.svg);;PDF (*.pdf);;EMF (*.emf);;WMF (*.wmf)"),
                        QStringLiteral("CHD.bmp")};
    request.save = true;
    const auto chosen = window_.choose_file(request);
    if (!chosen) return;
    std::filesystem::path path = *chosen;
    // A name without extension is saved as BMP; for example, "arbre" becomes "arbre.bmp".
    if (!path.has_extension()) path += ".bmp";
    // Only a written file also puts the picture on the clipboard.
    if (save_picture_as(picture_, path) != PictureSaving::written) {
        tell(text(ui::file_not_written) + " " + path.string());
        return;
    }
    copy_picture_to_clipboard(picture_);
}

void ClusteringWindow::copy_image() {
    copy_picture_to_clipboard(picture_);
    tell(" " + text(ui::clustering_image_copied));
}

void ClusteringWindow::copy_text() {
    clipboard_.set_text(history_->toPlainText().toStdString());
    tell(" " + text(ui::clustering_text_copied));
}

QPushButton* ClusteringWindow::button(int caption) const {
    // Finds the button whose shown caption matches the catalogue text; the first match wins, and
    // nullptr is returned when none does.
    const QString wanted = texts_->text(caption);
    for (auto* b : findChildren<QPushButton*>())
        if (b->text() == wanted) return b;
    return nullptr;
}

QString ClusteringWindow::history() const { return history_->toPlainText(); }
QString ClusteringWindow::group_count_text() const { return groups_->text(); }
QString ClusteringWindow::real_threshold_text() const { return real_threshold_->text(); }

void ClusteringWindow::keyPressEvent(QKeyEvent* event) {
    // Escape asks before hiding; other keys get the default handling.
    if (event->key() == Qt::Key_Escape) close_after_question();
    else QWidget::keyPressEvent(event);
}

void ClusteringWindow::close_after_question() {
    // hide, not close, so the window and its state remain for the next open.
    if (window_.dialogs().ask("", "ON", text(ui::clustering_back_question)) == 'O') hide();
}

}  // namespace quelvane
