/*
 * Builds a separate window where the user marks table columns from "TDS" onward, picks a
 * statistic, a scope and a value kind, and turns the table into text lines through
 * summary_all_samples, summary_per_group or extract_by_group. The marks live in marked_, a vector
 * of column indices kept in ascending order, and every click or untick rebuilds the one-row grid
 * from it through refresh_columns. Both actions end in deliver, which writes the lines into the
 * documents folder, puts them on the clipboard and opens the file in the editor. Captions come
 * from the catalogue through texts_, so apply_catalogue relabels the widgets, the title included.
 */
#include "gui/extraction_panel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "exchange/table_export.h"
#include "gui/catalogue_texts.h"
#include "gui/main_window.h"
#include "gui/message_dialog.h"
#include "gui/statistics_messages.h"
#include "gui/ui_text_ids.h"
#include "workspace/ports.h"
#include "workspace/text_file.h"

namespace quelvane {

namespace ui = ui_text;

namespace {

// Shown in the grid cell of each marked column; refresh_columns writes this or an empty string
// into every cell.
constexpr const char* mark_text = "  x";

}  // namespace

// No parent and Qt::Window make the panel a window of its own; texts_ must exist before build()
// runs, since every caption goes through it.
ExtractionPanel::ExtractionPanel(MainWindow& window, Clipboard& clipboard, Processes& processes)
    : QWidget(nullptr, Qt::Window), window_(window), clipboard_(clipboard), processes_(processes),
      texts_(std::make_unique<CatalogueTexts>(window.state().catalogue)) {
    build();
}

ExtractionPanel::~ExtractionPanel() = default;

void ExtractionPanel::build() {
    auto* layout = new QVBoxLayout(this);
    // Registered as a catalogue callback rather than set once, so apply_catalogue retitles the
    // window when the language changes.
    texts_->add([this] { setWindowTitle(texts_->text(ui::panel_extract)); });
    layout->addWidget(build_choices());

    layout->addWidget(texts_->labelled(new QLabel(this), ui::extract_columns_label));
    // One row and no columns yet: refresh_columns sets one column per table column, with the
    // table's headings in the header.
    grid_ = new QTableWidget(1, 0, this);
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setFixedHeight(70);
    // A click on a cell or on its heading both toggle the mark of that column.
    connect(grid_, &QTableWidget::cellClicked, this, [this](int, int column) { grid_clicked(column); });
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { grid_clicked(column); });
    layout->addWidget(grid_);

    auto* precision_row = new QHBoxLayout;
    precision_ = texts_->labelled(new QCheckBox(this), ui::extract_precision, ui::extract_precision_hint);
    precision_->setChecked(true);
    precision_row->addWidget(precision_);
    // Free text; precision() parses and clamps both values when a result is made.
    digits_ = new QLineEdit(QStringLiteral("5"), this);
    decimals_ = new QLineEdit(QStringLiteral("2"), this);
    precision_row->addWidget(digits_);
    precision_row->addWidget(decimals_);
    precision_row->addWidget(texts_->labelled(new QLabel(this), ui::extract_decimals));
    precision_row->addStretch();
    layout->addLayout(precision_row);

    auto* column_row = new QHBoxLayout;
    column_row->addWidget(texts_->labelled(new QLabel(this), ui::extract_characteristic));
    column_ = new QComboBox(this);
    column_row->addWidget(column_);
    column_row->addWidget(texts_->labelled(new QLabel(this), ui::extract_for_all_groups));
    column_row->addStretch();
    layout->addLayout(column_row);

    auto* buttons = new QHBoxLayout;
    // Each button gets its caption and hint from the catalogue and runs `action` when clicked.
    const auto add = [&](int caption, int hint, auto action) {
        auto* b = texts_->labelled(new QPushButton(this), caption, hint);
        connect(b, &QPushButton::clicked, this, action);
        buttons->addWidget(b);
    };
    add(ui::untick_all, ui::untick_all_hint, [this] { untick_all(); });
    add(ui::extract_calculate, ui::extract_calculate_hint, [this] { summarise(); });
    add(ui::extract_run, ui::extract_run_hint, [this] { extract(); });
    layout->addLayout(buttons);
}

QWidget* ExtractionPanel::build_choices() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    // Ids are the first element of each pair, so checkedId() returns that value; the second is a
    // catalogue caption, where 0 or less means the fixed unit text. `checked` must be one of the
    // ids, since its button is looked up by id.
    const auto radio_group = [&](std::initializer_list<std::pair<int, int>> items, int checked) {
        auto* frame = new QGroupBox(box);
        auto* inner = new QVBoxLayout(frame);
        auto* group = new QButtonGroup(this);
        for (const auto& [id, caption] : items) {
            auto* radio = new QRadioButton(frame);
            if (caption > 0) texts_->labelled(radio, caption);
            else radio->setText(QStringLiteral("mmol/L"));  // a unit, the same in every language
            group->addButton(radio, id);
            inner->addWidget(radio);
        }
        group->button(checked)->setChecked(true);
        row->addWidget(frame);
        return group;
    };
    // The ids are the SummaryStatistic values, so summarise casts checkedId() straight back to the
    // enum; mean and standard deviation start selected.
    statistic_ = radio_group({{static_cast<int>(SummaryStatistic::min_max), ui::extract_min_max},
                              {static_cast<int>(SummaryStatistic::mean_sd), ui::extract_mean_sd}},
                             static_cast<int>(SummaryStatistic::mean_sd));
    // Id 0 means all samples and 1 group by group; summarise tests only for 0.
    scope_ = radio_group({{0, ui::extract_all_samples}, {1, ui::extract_per_group}}, 1);
    // Ids 1 to 7 are the value kind handed to extract_by_group; id 7 has caption 0 and so shows
    // the unit text.
    value_ = radio_group({{1, ui::export_ion_value_mg},
                          {2, ui::export_ion_value_meq},
                          {3, ui::export_ion_value_gamma},
                          {4, ui::export_ion_value_activity},
                          {5, ui::export_ion_value_factor},
                          {6, ui::export_ion_value_mg_meq},
                          {7, 0}},
                         1);
    return box;
}

void ExtractionPanel::apply_catalogue() { texts_->apply(); }

void ExtractionPanel::toggle() {
    if (isVisible()) {
        hide();
        return;
    }
    // Rebuilt before showing so the grid and the characteristic list follow the table as it is
    // now.
    refresh_columns();
    window_.show_panel_over(this);
    const int tds = window_.state().table.column_of("TDS");
    // Brings the "TDS" column, the first that can be marked, into view.
    if (tds >= 0) grid_->scrollToItem(grid_->item(0, tds), QAbstractItemView::PositionAtTop);
}

void ExtractionPanel::refresh_columns() {
    const AnalysisTable& table = window_.state().table;
    grid_->setColumnCount(table.column_count());
    QStringList headings;
    for (int c = 0; c < table.column_count(); ++c) headings << to_qt(table.cell(c, 0));
    grid_->setHorizontalHeaderLabels(headings);
    // Drops marks past the last column: a table cut from 40 to 30 columns loses marks 30 and up.
    std::erase_if(marked_, [&](int c) { return c >= table.column_count(); });
    for (int c = 0; c < table.column_count(); ++c) {
        const bool marked = std::find(marked_.begin(), marked_.end(), c) != marked_.end();
        grid_->setItem(0, c, new QTableWidgetItem(marked ? QString::fromLatin1(mark_text) : QString()));
    }
    // Keeps the chosen characteristic when its text is still offered; otherwise takes
    // default_extraction_choice, limited to the last entry, so a default of 3 with 2 choices gives
    // index 1, and an empty list gives -1, no choice.
    const QString chosen = column_->currentText();
    column_->clear();
    for (const auto& heading : extraction_column_choices(table)) column_->addItem(to_qt(heading));
    const int kept = column_->findText(chosen);
    column_->setCurrentIndex(kept >= 0 ? kept : std::min(default_extraction_choice, column_->count() - 1));
}

void ExtractionPanel::grid_clicked(int column) {
    const int tds = window_.state().table.column_of("TDS");
    // Clicks left of "TDS" are ignored, and every click when the table has no "TDS" column.
    if (tds < 0 || column < tds) return;  // the columns from "TDS" on are summarised
    const auto found = std::find(marked_.begin(), marked_.end(), column);
    if (found != marked_.end()) marked_.erase(found);
    else marked_.insert(std::upper_bound(marked_.begin(), marked_.end(), column), column);
    refresh_columns();
}

void ExtractionPanel::untick_all() {
    marked_.clear();
    refresh_columns();
}

SummaryPrecision ExtractionPanel::precision() const {
    SummaryPrecision p;
    p.on = precision_->isChecked();
    // Text that is not a number parses as 0, so it becomes 1 digit and 0 decimals; "40" digits
    // become 15.
    p.digits = std::clamp(digits_->text().toInt(), 1, 15);
    p.decimals = std::clamp(decimals_->text().toInt(), 0, 15);
    return p;
}

std::filesystem::path ExtractionPanel::folder() const {
    std::string chosen = window_.state().settings.document_dir;
    while (chosen.size() > 1 && (chosen.back() == '/' || chosen.back() == '\\')) chosen.pop_back();
    return chosen.empty() ? window_.state().paths.application_directory() : std::filesystem::path(chosen);
}

void ExtractionPanel::tell(const std::string& text) const { window_.dialogs().show_message(text); }

void ExtractionPanel::deliver(const std::vector<std::string>& lines, std::string_view file_name) {
    const auto path = folder() / std::string(file_name);
    // Nothing reaches the clipboard or the editor when the file can't be written; the message
    // names the path tried.
    if (!write_text_lines(path, lines)) {
        tell(window_.state().message(ui::file_not_written) + " <" + path.string() + ">");
        return;
    }
    clipboard_.set_text(clipboard_text(lines));
    tell(" " + window_.state().message(ui::extraction_result_in) + "\r" + path.string());
    processes_.open_in_editor({path}, path.parent_path());
}

void ExtractionPanel::summarise() {
    const AppState& state = window_.state();
    const auto statistic = static_cast<SummaryStatistic>(statistic_->checkedId());
    // Only the current document's file name goes into the summary, not its folder.
    const std::string name = std::filesystem::path(state.current_file).filename().string();
    // checkedId() 0 summarises every analysis together; any other id summarises per group using
    // the group table.
    const auto lines = scope_->checkedId() == 0
                           ? summary_all_samples(state.table, marked_, statistic, precision(), name)
                           : summary_per_group(state.table, state.group_table, marked_, statistic, precision(), name);
    deliver(lines, summary_file_name);
}

void ExtractionPanel::extract() {
    const AppState& state = window_.state();
    const int kind = value_->checkedId();
    // An unsupported value kind stops here with a message, before any column lookup.
    if (!extraction_value_kind_supported(kind)) {
        tell(state.message(ui::extraction_kind_unsupported));
        return;
    }
    // The combo shows headings; one no longer in the table gives -1 and the extraction ends
    // without a message.
    const int column = state.table.column_of(column_->currentText().toStdString());
    if (column < 0) return;
    const auto lines = extract_by_group(state.table, state.group_table, column, kind, precision());
    // An empty result is reported with the missing-legend message and writes no file.
    if (!lines) {
        tell(" " + state.message(ui::extraction_no_legend));
        return;
    }
    deliver(*lines, extraction_file_name);
}

// Matches by the caption's current text, so it follows a language change; null when no push button
// shows that text.
QPushButton* ExtractionPanel::button(int caption) const {
    const QString text = texts_->text(caption);
    for (auto* b : findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

void ExtractionPanel::keyPressEvent(QKeyEvent* event) {
    // Escape hides the panel; every other key goes to QWidget.
    if (event->key() == Qt::Key_Escape) hide();
    else QWidget::keyPressEvent(event);
}

}  // namespace quelvane
