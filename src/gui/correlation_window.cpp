/*
 * Shows the correlation matrix between the analysis table's columns from "TDS" to the last column
 * in a read-only grid. matrix_ is a Grid addressed as cell(column, row), with its row 0 and column
 * 0 holding the headings, so matrix position j is grid index j - 1. open rebuilds matrix_ from the
 * table's headings, and calculate replaces it with the result of correlation_matrix for the
 * settings typed in the boxes. locate_blocks stores where "Ca", "HCO3" and "Br" fall in matrix_,
 * and show_matrix and paint_cell use those positions for the heading colours and the ion block.
 * Moving the current cell repaints the old and new cross and updates the X= and Y= labels.
 */
#include "gui/correlation_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "exchange/table_export.h"
#include "gui/catalogue_texts.h"
#include "gui/main_window.h"
#include "gui/message_dialog.h"
#include "gui/statistics_messages.h"
#include "gui/ui_text_ids.h"
#include "statistics/correlation.h"
#include "workspace/cell_text.h"
#include "workspace/ports.h"

namespace quelvane {

namespace ui = ui_text;

namespace {

// Written into matrix row 1 (grid row 0) to mark a column for copying. The leading spaces do not
// matter, because the cell is trimmed before the emptiness test.
constexpr const char* mark_text = "  x";

// Colours of the grid: the cation headings, the anion headings, the ion block, the current cross.
const QColor silver_colour(192, 192, 192), navy_colour(0, 0, 128), lime_colour(0, 255, 0), default_text_colour(0, 128, 0);

// Restores the cursor however the computation ends.
struct BusyCursor {
    // Each override set here is matched by exactly one restore in the destructor, so the cursor is
    // reset even when correlation_matrix throws.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// With no Qt parent and Qt::Window the widget is a top-level window that no parent deletes. texts_
// reads captions from the main window's catalogue.
CorrelationWindow::CorrelationWindow(MainWindow& window, const SpeciesTable& species, Clipboard& clipboard,
                                     Processes& processes)
    : QWidget(nullptr, Qt::Window), window_(window), species_(species), clipboard_(clipboard), processes_(processes),
      texts_(std::make_unique<CatalogueTexts>(window.state().catalogue)) {
    build();
}

// Defined here, where CatalogueTexts is a complete type, because the destructor of a unique_ptr
// needs the full type.
CorrelationWindow::~CorrelationWindow() = default;

void CorrelationWindow::build() {
    auto* layout = new QVBoxLayout(this);
    // The title is set by a callback kept in texts_, which apply_catalogue reruns through
    // texts_->apply() when the language changes.
    texts_->add([this] { setWindowTitle(texts_->text(ui::correlation_title)); });

    auto* settings = new QGridLayout;
    // Each setting occupies one column of the settings grid, with its caption in row 0 and its box
    // in row 1. Enter in any box runs calculate.
    const auto box = [&](int caption, const char* initial, int column) {
        settings->addWidget(texts_->labelled(new QLabel(this), caption), 0, column);
        auto* edit = new QLineEdit(QString::fromLatin1(initial), this);
        connect(edit, &QLineEdit::returnPressed, this, &CorrelationWindow::calculate);
        settings->addWidget(edit, 1, column);
        return edit;
    };
    // A minimum below 2, such as the initial 0.0, makes calculate compute the full matrix instead
    // of only hiding small values.
    minimum_ = box(ui::correlation_minimum, "0.0", 0);
    balance_ = box(ui::correlation_balance, "100", 1);
    group_ = box(ui::correlation_group, "", 2);
    type_ = new QButtonGroup(this);
    auto* coefficient = texts_->labelled(new QRadioButton(this), ui::correlation_coefficient);
    auto* squared = new QRadioButton(QStringLiteral("R²"), this);  // a symbol, the same in every language
    // The ids matter: calculate treats checkedId() == 1 as the request for R² instead of r.
    type_->addButton(coefficient, 0);
    type_->addButton(squared, 1);
    coefficient->setChecked(true);
    settings->addWidget(coefficient, 0, 3);
    settings->addWidget(squared, 1, 3);
    triangular_ = texts_->labelled(new QCheckBox(this), ui::correlation_triangular);
    settings->addWidget(triangular_, 0, 4);
    layout->addLayout(settings);

    auto* buttons = new QHBoxLayout;
    const auto add = [&](int caption, int hint, auto action) {
        auto* b = texts_->labelled(new QPushButton(this), caption, hint);
        connect(b, &QPushButton::clicked, this, action);
        buttons->addWidget(b);
        return b;
    };
    add(ui::tool_calculate, 0, [this] { calculate(); });
    add(ui::correlation_unit_diagonal, 0, [this] { set_unit_diagonal(); });
    add(ui::tool_clipboard, ui::correlation_copy_hint, [this] { copy_matrix(); });
    // The help text starts hidden, and this button toggles it.
    add(ui::tool_help, 0, [this] { help_->setVisible(!help_->isVisible()); });
    // Only hides the window; the matrix is kept until the next open or calculation.
    add(ui::tool_table, 0, [this] { hide(); });
    add(ui::diagram_quit, 0, [this] { window_.request_exit(); });
    layout->addLayout(buttons);

    auto* labels = new QHBoxLayout;
    x_label_ = new QLabel(QStringLiteral("X="), this);
    y_label_ = new QLabel(QStringLiteral("Y="), this);
    count_ = new QLabel(this);
    auto* analyses = new QLabel(this);
    texts_->add([this, analyses] { analyses->setText(texts_->text(ui::label_count_word)); });
    labels->addWidget(x_label_);
    labels->addWidget(y_label_);
    labels->addStretch();
    labels->addWidget(analyses);
    labels->addWidget(count_);
    layout->addLayout(labels);

    help_ = texts_->labelled(new QLabel(this), ui::correlation_help);
    help_->setWordWrap(true);
    help_->hide();
    layout->addWidget(help_);

    grid_ = new QTableWidget(this);
    // Cells are not editable. A click only toggles the copy marks in the first row, and a change
    // of current cell moves the highlighted cross.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->horizontalHeader()->setDefaultSectionSize(44);
    connect(grid_, &QTableWidget::cellClicked, this, &CorrelationWindow::cell_clicked);
    connect(grid_, &QTableWidget::currentCellChanged, this, &CorrelationWindow::current_changed);
    layout->addWidget(grid_, 1);
}

void CorrelationWindow::apply_catalogue() { texts_->apply(); }

// Takes the headings again on every open, which throws away any earlier matrix.
void CorrelationWindow::open() {
    take_headings();
    window_.show_tool_window(this);
    raise();
}

// k counts the columns from TDS to the end, TDS included. With 10 columns and TDS at index 6, k =
// 4, so matrix_ is 5 x 5 and table columns 6 to 9 become positions 1 to 4. Without TDS, k = 0 and
// the grid is empty.
void CorrelationWindow::take_headings() {
    const AnalysisTable& table = window_.state().table;
    const int tds = table.column_of("TDS");
    const int k = tds < 0 ? 0 : table.column_count() - tds;
    matrix_ = Grid(k + 1, k + 1);
    for (int j = 1; j <= k; ++j) {
        matrix_.set_cell(j, 0, table.cell(tds + j - 1, 0));
        matrix_.set_cell(0, j, table.cell(tds + j - 1, 0));
    }
    locate_blocks();
    show_matrix();
}

// A matrix position is table column - tds + 1, so TDS itself is 1. With TDS at 6 and Ca at 8, ca_
// = 3. A heading that is absent, or that lies before TDS, gives 0, which turns its colouring off.
void CorrelationWindow::locate_blocks() {
    const AnalysisTable& table = window_.state().table;
    const int tds = table.column_of("TDS");
    const auto at = [&](std::string_view heading) {
        const int c = table.column_of(heading);
        return tds >= 0 && c >= tds ? c - tds + 1 : 0;
    };
    ca_ = at("Ca");
    hco3_ = at("HCO3");
    br_ = at("Br");
}

void CorrelationWindow::show_matrix() {
    const int k = matrix_.column_count() - 1;
    // Signals are blocked so that clearing and refilling the grid does not fire current_changed or
    // cell_clicked with stale indices.
    grid_->blockSignals(true);
    grid_->clear();
    // std::max guards an empty Grid, where column_count() - 1 would give -1.
    grid_->setColumnCount(std::max(k, 0));
    grid_->setRowCount(std::max(k, 0));
    QStringList headings;
    for (int j = 1; j <= k; ++j) headings << to_qt(matrix_.cell(j, 0));
    grid_->setHorizontalHeaderLabels(headings);
    grid_->setVerticalHeaderLabels(headings);
    for (int j = 1; j <= k; ++j) {
        // Cations run from Ca up to just before HCO3 (or to the end when there is no HCO3). Anions
        // run from HCO3 through Br inclusive (or to the end when there is no Br).
        const bool cation = ca_ > 0 && j >= ca_ && (hco3_ == 0 || j < hco3_);
        const bool anion = hco3_ > 0 && j >= hco3_ && (br_ == 0 || j <= br_);
        for (auto* heading : {grid_->horizontalHeaderItem(j - 1), grid_->verticalHeaderItem(j - 1)}) {
            if (cation) {
                heading->setBackground(silver_colour);
                heading->setForeground(Qt::red);
            } else if (anion) {
                heading->setBackground(Qt::white);
                heading->setForeground(navy_colour);
            }
        }
        for (int i = 1; i <= k; ++i) {
            grid_->setItem(i - 1, j - 1, new QTableWidgetItem(to_qt(matrix_.cell(j, i))));
            paint_cell(j, i);
        }
    }
    grid_->blockSignals(false);
}

// Takes 1-based matrix positions. An index of 0, for example from a previous row of -1 when there
// was no earlier current cell, makes item() return null, and the call does nothing.
void CorrelationWindow::paint_cell(int column, int row) {
    QTableWidgetItem* item = grid_->item(row - 1, column - 1);
    if (!item) return;
    // The ion block is painted only when both Ca and Br were found. A cell is in it when both its
    // row and its column lie in Ca..Br, and the cross colour takes precedence over the block
    // colour.
    const auto in_ions = [this](int j) { return ca_ > 0 && br_ > 0 && j >= ca_ && j <= br_; };
    const bool cross = grid_->currentRow() == row - 1 || grid_->currentColumn() == column - 1;
    if (cross) {
        item->setBackground(lime_colour);
        item->setForeground(Qt::black);
    } else if (in_ions(column) && in_ions(row)) {
        item->setBackground(Qt::white);
        item->setForeground(Qt::black);
    } else {
        item->setBackground(QBrush());
        item->setForeground(default_text_colour);
    }
}

void CorrelationWindow::current_changed(int row, int column, int previous_row, int previous_column) {
    const int k = matrix_.column_count() - 1;
    // Only the cells of the old and the new cross change colour.
    for (int i = 1; i <= k; ++i) {
        for (int line : {previous_row, row}) paint_cell(i, line + 1);
        for (int col : {previous_column, column}) paint_cell(col + 1, i);
    }
    x_label_->setText(QStringLiteral("X=") + to_qt(trim(matrix_.cell(column + 1, 0))));
    y_label_->setText(QStringLiteral("Y=") + to_qt(trim(matrix_.cell(0, row + 1))));
}

void CorrelationWindow::cell_clicked(int row, int column) {
    if (row != 0) return;
    // The first row marks the columns to copy: a click empties a cell that holds anything.
    const int j = column + 1;
    // Overwrites the matrix value in row 1 itself, so the mark replaces that number in matrix_ and
    // in what is later copied.
    matrix_.set_cell(j, 1, trim(matrix_.cell(j, 1)).empty() ? mark_text : "");
    grid_->item(0, column)->setText(to_qt(matrix_.cell(j, 1)));
}

void CorrelationWindow::calculate() {
    const AppState& state = window_.state();
    CorrelationSettings settings;
    settings.minimum = to_number(minimum_->text().toStdString());
    settings.balance_max = to_number(balance_->text().toStdString());
    settings.group = std::string(trim(group_->text().toStdString()));
    settings.r_squared = type_->checkedId() == 1;
    settings.triangular = triangular_->isChecked();
    // The trimmed group is written back so that the box shows exactly what was used.
    group_->setText(QString::fromStdString(settings.group));
    // This path does not recompute anything: it hides the small values of the current matrix_ and
    // leaves the count label as it was.
    if (settings.minimum >= 2) {
        hide_small_values(matrix_, settings.minimum, settings.triangular);
        show_matrix();
        return;
    }
    BusyCursor busy;
    const CorrelationMatrix result = correlation_matrix(state.table, species_, settings);
    locate_blocks();  // the table may have changed since the window opened
    matrix_ = result.cells;
    show_matrix();
    // Example: rows_taken 12, stat_rows 30 and analyses 45 give "12 <rows_of> 30 (45 <count
    // word>)", with both words taken from the catalogue.
    count_->setText(QString::number(result.rows_taken) + QLatin1Char(' ') + texts_->text(ui::correlation_rows_of) + QLatin1Char(' ') +
                    QString::number(result.stat_rows) + QStringLiteral(" (") + QString::number(result.analyses) +
                    QLatin1Char(' ') + texts_->text(ui::label_count_word) + QLatin1Char(')'));
}

// Writes "1" over every diagonal cell from position 1 to k, replacing whatever values were on the
// diagonal.
void CorrelationWindow::set_unit_diagonal() {
    for (int j = 1; j < matrix_.column_count(); ++j) matrix_.set_cell(j, j, "1");
    show_matrix();
}

void CorrelationWindow::copy_matrix() {
    AppState& state = window_.state();
    const auto folder = state.paths.application_directory();
    // The question names the full path of the exchange file in the application folder, separated
    // from the two catalogue messages by "\r\r".
    const std::string text = state.message(ui::correlation_copy_question) + "\n" +
                             state.message(ui::correlation_copy_question_file) + "\r\r" +
                             (folder / std::string(exchange_file_name)).string();
    // Any answer other than 'O' cancels before anything is written.
    if (window_.dialogs().ask("", "ON", text) != 'O') return;
    const auto lines = correlation_copy_lines(matrix_);
    const auto written = write_exchange_file(folder, folder, lines, state.catalogue);
    // The messages from writing are shown whether or not the file was written. The clipboard and
    // the editor are used only when it was.
    for (const auto& message : written.messages) window_.dialogs().show_message(message);
    if (!written.written) return;
    clipboard_.set_text(clipboard_text(lines));
    processes_.open_in_editor({written.path}, written.path.parent_path());
}

QString CorrelationWindow::pair_text() const { return x_label_->text() + QLatin1Char(' ') + y_label_->text(); }

QString CorrelationWindow::count_text() const { return count_->text(); }

// Matches by the caption as currently translated, so the same id finds the button in any language.
// It returns the first match, or null.
QPushButton* CorrelationWindow::button(int caption) const {
    const QString text = texts_->text(caption);
    for (auto* b : findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

void CorrelationWindow::keyPressEvent(QKeyEvent* event) {
    // Escape hides the window instead of closing it, so its state survives until the next open.
    if (event->key() == Qt::Key_Escape) hide();
    else QWidget::keyPressEvent(event);
}

}  // namespace quelvane
