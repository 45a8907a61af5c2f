/*
 * Builds the export panel as its own top-level window and turns its controls into an
 * ExportSettings that export_table_text reads; export_for then writes the exchange file, fills the
 * clipboard and opens the file in the editor. The column marks live in marked_, an ascending list
 * of table column indexes that the one-row grid mirrors, and each change to them is redrawn
 * through refresh_grid. Column lists (.dls) save and read those marks together with the ion value
 * choice. The clustering window borrows the panel through open_for_clustering_list, which hides
 * the export controls until hideEvent restores them and runs the window's callback.
 */
#include "gui/export_panel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/analysis_table_view.h"
#include "gui/catalogue_texts.h"
#include "gui/message_dialog.h"
#include "gui/main_window.h"
#include "gui/ui_text_ids.h"
#include "statistics/column_list_file.h"
#include "workspace/cell_text.h"
#include "workspace/ports.h"

namespace quelvane {

namespace ui = ui_text;

namespace {

// Text of a grid cell whose column is marked; unmarked cells get an empty string.
constexpr const char* mark_text = "  x";

QString qt(std::string_view text) { return to_qt(text); }

// Upper-cases byte by byte through std::toupper so file extensions compare without regard to case,
// e.g. "list.Dls" becomes "LIST.DLS"; the cast to unsigned char keeps bytes above 127 from
// reaching std::toupper as negative values.
std::string upper(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// No parent and the Qt::Window flag make the panel a top-level window; texts_ is created in the
// initializer list because build() registers every caption with it.
ExportPanel::ExportPanel(MainWindow& window, const SpeciesTable& species, Clipboard& clipboard, Processes& processes)
    : QWidget(nullptr, Qt::Window), window_(window), species_(species), clipboard_(clipboard), processes_(processes),
      texts_(std::make_unique<CatalogueTexts>(window.state().catalogue)) {
    build();
}

ExportPanel::~ExportPanel() = default;

void ExportPanel::build() {
    auto* layout = new QVBoxLayout(this);
    title_ = new QLabel(this);
    texts_->labelled(title_, ui::export_panel_title);
    // On each catalogue refresh, while the clustering list is being chosen, the title is switched
    // back to the clustering title, and the window title follows the label in either case.
    texts_->add([this] {
        if (choosing_clustering_list()) title_->setText(texts_->text(ui::clustering_list_title) + QLatin1Char(' '));
        setWindowTitle(title_->text());
    });
    layout->addWidget(title_);

    auto* choices = new QHBoxLayout;
    choices->addWidget(build_choices());
    choices->addWidget(build_r_choices());
    layout->addLayout(choices);

    // One row and no columns yet; refresh_grid sets one column per table column each time the
    // panel opens or the marks change.
    grid_ = new QTableWidget(1, 0, this);
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setFixedHeight(70);
    texts_->add([this] { grid_->setToolTip(texts_->text(ui::export_column_grid_hint)); });
    // A click on a cell or on its header toggles the same column's mark.
    connect(grid_, &QTableWidget::cellClicked, this, [this](int, int column) { grid_clicked(column); });
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { grid_clicked(column); });
    layout->addWidget(grid_);

    auto* folder_row = new QHBoxLayout;
    folder_label_ = new QLabel(this);
    folder_row->addWidget(folder_label_, 1);
    auto* choose = new QPushButton(QStringLiteral("..."), this);
    texts_->add([this, choose] { choose->setToolTip(texts_->text(ui::export_choose_directory_hint)); });
    connect(choose, &QPushButton::clicked, this, &ExportPanel::choose_folder);
    folder_row->addWidget(choose);
    layout->addLayout(folder_row);
    // export_widgets_ gathers the controls that open_for_clustering_list hides and hideEvent shows
    // again.
    export_widgets_.push_back(choose);

    auto* buttons = new QHBoxLayout;
    // Captures `buttons` by reference, so it is only called while build() runs.
    const auto add = [&](int caption, int hint, std::function<void()> action) {
        auto* b = texts_->labelled(new QPushButton(this), caption, hint);
        connect(b, &QPushButton::clicked, this, std::move(action));
        buttons->addWidget(b);
        return b;
    };
    export_widgets_.push_back(add(ui::export_for_spreadsheets, ui::export_for_spreadsheets_hint,
                                  [this] { export_for(ExportTarget::spreadsheet); }));
    export_widgets_.push_back(add(ui::export_for_r, ui::export_for_r_hint, [this] { export_for(ExportTarget::r); }));
    r_link_row_ = new QHBoxLayout;
    buttons->addLayout(r_link_row_);
    export_widgets_.push_back(add(ui::export_save_list_as, ui::export_save_list_as_hint, [this] { save_list_as(); }));
    export_widgets_.push_back(add(ui::export_read_list, ui::export_read_list_hint, [this] { read_list(); }));
    // Untick-all stays out of export_widgets_, so it remains usable while the clustering list is
    // chosen.
    add(ui::untick_all, ui::untick_all_hint, [this] { untick_all(); });
    save_clustering_ = add(ui::export_save_clustering_list, ui::export_save_clustering_list_hint,
                           [this] { save_clustering_list(); });
    // Shown only by open_for_clustering_list and hidden again in hideEvent.
    save_clustering_->hide();
    layout->addLayout(buttons);
    // Applies the starting R format, id 1, checked in build_r_choices: 1 is not 0, so the format-a
    // widgets hide, and 1 is not 2, so the legends box starts unticked.
    format_chosen(1);
}

QWidget* ExportPanel::build_choices() {
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    // Builds one titled group of radio buttons, item ids as button ids, and stores the
    // QButtonGroup through the reference parameter.
    const auto radio_group = [&](int title, int hint, std::initializer_list<std::pair<int, int>> items, QButtonGroup*& group) {
        auto* frame = texts_->labelled(new QGroupBox(box), title, hint);
        auto* inner = new QVBoxLayout(frame);
        group = new QButtonGroup(this);
        for (const auto& [id, caption] : items) {
            auto* radio = new QRadioButton(frame);
            // A caption id of 0 marks the one item whose label is not translated.
            if (caption > 0) texts_->labelled(radio, caption);
            else radio->setText(QStringLiteral("mmol/L"));  // a unit, the same in every language
            group->addButton(radio, id);
            inner->addWidget(radio);
        }
        // The first listed id starts checked: content 0 and ion value 1.
        group->button(items.begin()->first)->setChecked(true);
        column->addWidget(frame);
        return frame;
    };
    // The content group's ids 0 to 6 are cast to ExportContent in settings(), so their order must
    // match that enum. Its frame hides during the clustering choice, while the ion value frame
    // stays, since the saved list records value_->checkedId().
    export_widgets_.push_back(radio_group(ui::export_content, ui::export_content_hint,
                                          {{0, ui::export_content_selection},
                                           {1, ui::export_content_selection_name},
                                           {2, ui::export_content_main_columns},
                                           {3, ui::export_content_whole_table},
                                           {4, ui::export_content_marked_columns},
                                           {5, ui::export_content_balance_with_headings},
                                           {6, ui::export_content_balance_without_headings}},
                                          content_));
    // idClicked comes from user clicks only, so the setChecked calls elsewhere in the panel do not
    // run content_chosen.
    connect(content_, &QButtonGroup::idClicked, this, &ExportPanel::content_chosen);
    radio_group(ui::export_ion_value, ui::export_ion_value_hint,
                {{1, ui::export_ion_value_mg},
                 {2, ui::export_ion_value_meq},
                 {3, ui::export_ion_value_gamma},
                 {4, ui::export_ion_value_activity},
                 {5, ui::export_ion_value_factor},
                 {6, ui::export_ion_value_mg_meq},
                 {7, 0}},
                value_);
    return box;
}

// The whole R column joins export_widgets_ and so hides while the clustering list is chosen.
QWidget* ExportPanel::build_r_choices() {
    auto* box = new QWidget(this);
    export_widgets_.push_back(box);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);

    without_headings_ = texts_->labelled(new QCheckBox(box), ui::export_without_headings, ui::export_without_headings_hint);
    column->addWidget(without_headings_);
    auto* missing_row = new QHBoxLayout;
    missing_row->addWidget(texts_->labelled(new QLabel(box), ui::export_missing_value, ui::export_missing_value_hint));
    missing_ = new QLineEdit(QStringLiteral("NA"), box);
    missing_row->addWidget(missing_);
    column->addLayout(missing_row);

    auto* formats = texts_->labelled(new QGroupBox(box), ui::export_r_format);
    auto* format_column = new QVBoxLayout(formats);
    format_ = new QButtonGroup(this);
    // Ids 0, 1 and 2 are cast to RFormat in settings(); id 0 is the layout that shows the format-a
    // widgets.
    for (const auto& [id, caption] : {std::pair{0, ui::export_r_format_a}, {1, ui::export_r_format_b}, {2, ui::export_r_format_c}}) {
        auto* radio = texts_->labelled(new QRadioButton(formats), caption);
        format_->addButton(radio, id);
        format_column->addWidget(radio);
    }
    format_->button(1)->setChecked(true);
    connect(format_, &QButtonGroup::idClicked, this, &ExportPanel::format_chosen);
    column->addWidget(formats);

    auto* indexes = texts_->labelled(new QGroupBox(box), ui::export_unique_index);
    auto* index_column = new QVBoxLayout(indexes);
    index_ = new QButtonGroup(this);
    // Ids 0 to 6 are cast to UniqueIndex; id 5 has no caption and shows the bare heading text.
    const std::pair<int, int> index_items[] = {{0, ui::export_index_name},   {1, ui::export_index_name_date},
                                               {2, ui::export_index_name_label}, {3, ui::export_index_name_n},
                                               {4, ui::export_index_n_name},  {5, 0},
                                               {6, ui::export_index_label}};
    for (const auto& [id, caption] : index_items) {
        auto* radio = new QRadioButton(indexes);
        if (caption) texts_->labelled(radio, caption);
        else radio->setText(QStringLiteral("n"));  // the heading itself
        index_->addButton(radio, id);
        index_column->addWidget(radio);
    }
    index_->button(0)->setChecked(true);
    auto* linking_row = new QHBoxLayout;
    linking_row->addWidget(texts_->labelled(new QLabel(indexes), ui::export_linking_character));
    linking_ = new QLineEdit(QStringLiteral("_"), indexes);
    // The linking text is at most 3 characters long.
    linking_->setMaxLength(3);
    linking_row->addWidget(linking_);
    index_column->addLayout(linking_row);
    column->addWidget(indexes);
    // The unique index group only matters for layout a, so format_chosen shows it for id 0 alone.
    format_a_widgets_.push_back(indexes);

    legends_ = texts_->labelled(new QCheckBox(box), ui::export_group_legends, ui::export_group_legends_hint);
    column->addWidget(legends_);
    column->addStretch();
    return box;
}

void ExportPanel::apply_catalogue() { texts_->apply(); }

// The button is reparented to the panel and hides with the other export controls; a format-a-only
// button takes its visibility from the current format at once, since format_chosen only runs on
// later changes.
void ExportPanel::add_r_link_button(QWidget* button, bool format_a_only) {
    button->setParent(this);
    r_link_row_->addWidget(button);
    export_widgets_.push_back(button);
    if (format_a_only) {
        format_a_widgets_.push_back(button);
        button->setVisible(format_->checkedId() == 0);
    }
}

// The grid and the folder are refreshed before showing, because the table or the folder setting
// may have changed while the panel was hidden.
void ExportPanel::toggle() {
    if (isVisible()) {
        hide();
        return;
    }
    refresh_grid();
    show_folder();
    window_.show_panel_over(this);
}

// Headings come from row 0 of each column with tabs turned into spaces. Marks beyond the table are
// dropped, e.g. marks {2, 7} on a 5-column table become {2}, so marked_ never names a missing
// column.
void ExportPanel::refresh_grid() {
    const AnalysisTable& table = window_.state().table;
    grid_->setColumnCount(table.column_count());
    QStringList headings;
    for (int c = 0; c < table.column_count(); ++c) headings << qt(table.cell(c, 0)).replace(QLatin1Char('\t'), QLatin1Char(' '));
    grid_->setHorizontalHeaderLabels(headings);
    std::erase_if(marked_, [&](int c) { return c >= table.column_count(); });
    for (int c = 0; c < table.column_count(); ++c) {
        const bool marked = std::find(marked_.begin(), marked_.end(), c) != marked_.end();
        grid_->setItem(0, c, new QTableWidgetItem(marked ? QString::fromLatin1(mark_text) : QString()));
    }
}

// Sorts and drops duplicates before storing, e.g. {4, 1, 4} becomes {1, 4}, keeping marked_
// ascending with each column once.
void ExportPanel::set_marked_columns(std::vector<int> columns) {
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    marked_ = std::move(columns);
    refresh_grid();
}

// Removes the column if marked, else adds it, then sorts again so marked_ stays ascending. Outside
// the clustering choice, any click also selects the marked-columns content so the export uses the
// marks.
void ExportPanel::grid_clicked(int column) {
    const auto found = std::find(marked_.begin(), marked_.end(), column);
    if (found != marked_.end()) marked_.erase(found);
    else marked_.push_back(column);
    std::sort(marked_.begin(), marked_.end());
    refresh_grid();
    if (!choosing_clustering_list()) content_->button(static_cast<int>(ExportContent::marked_columns))->setChecked(true);
}

void ExportPanel::content_chosen(int id) {
    // The main columns are a ready-made choice of marks, exported like any other.
    if (id == static_cast<int>(ExportContent::main_columns)) set_marked_columns(main_export_columns(window_.state().table));
}

// Format-a widgets show only for id 0 and never during the clustering choice; the legends box is
// ticked exactly when layout c (id 2) is chosen, so each format change resets it.
void ExportPanel::format_chosen(int id) {
    for (QWidget* w : format_a_widgets_) w->setVisible(id == 0 && !choosing_clustering_list());
    legends_->setChecked(id == 2);
}

// The clipboard_dir setting, or the application directory when that setting is empty.
std::filesystem::path ExportPanel::folder() const {
    const auto& chosen = window_.state().settings.clipboard_dir;
    return chosen.empty() ? window_.state().paths.application_directory() : std::filesystem::path(chosen);
}

void ExportPanel::show_folder() { folder_label_->setText(qt(exchange_file_caption(folder()))); }

// A cancelled choice changes nothing; otherwise the folder is stored in the settings and written
// to the settings file before the label is updated.
void ExportPanel::choose_folder() {
    FileRequest request{texts_->text(ui::export_folder_title), qt(folder().string()), {}, {}};
    request.folder = true;
    const auto chosen = window_.choose_file(request);
    if (!chosen) return;
    AppState& state = window_.state();
    state.settings.clipboard_dir = *chosen;
    state.settings_file.write_setting("repertoire_presse_papier", *chosen);
    show_folder();
}

// Bounding rectangle of the selected cells in the main table view, falling back to the current
// cell and to an empty range when there is neither. Rows shift by one: cells at model (row 2,
// column 3) and (row 5, column 1) give columns 1–3 and rows 3–6.
ExportRange ExportPanel::selected_cells() const {
    const QTableView& view = window_.table_view();
    QModelIndexList cells = view.selectionModel() ? view.selectionModel()->selectedIndexes() : QModelIndexList{};
    if (cells.isEmpty() && view.currentIndex().isValid()) cells << view.currentIndex();
    if (cells.isEmpty()) return {};
    ExportRange range{cells.front().column(), cells.front().column(), cells.front().row() + 1, cells.front().row() + 1};
    for (const QModelIndex& cell : cells) {
        range.first_column = std::min(range.first_column, cell.column());
        range.last_column = std::max(range.last_column, cell.column());
        range.first_row = std::min(range.first_row, cell.row() + 1);  // model row r is analysis r + 1
        range.last_row = std::max(range.last_row, cell.row() + 1);
    }
    return range;
}

// Reads every choice at the time of the call; the checked ids are cast straight to the enums, so
// each group's ids must match them.
ExportSettings ExportPanel::settings() const {
    ExportSettings s;
    s.content = static_cast<ExportContent>(content_->checkedId());
    s.value_kind = value_->checkedId();
    s.without_headings = without_headings_->isChecked();
    s.missing_text = missing_->text().toStdString();
    s.r_format = static_cast<RFormat>(format_->checkedId());
    s.unique_index = static_cast<UniqueIndex>(index_->checkedId());
    s.linking = linking_->text().toStdString();
    s.group_legends = legends_->isChecked();
    s.marked = marked_;
    s.selection = selected_cells();
    // The decimal point of the default locale; any character other than a comma becomes '.'.
    s.decimal_separator = QLocale().decimalPoint().front().toLatin1();
    if (s.decimal_separator != ',') s.decimal_separator = '.';
    return s;
}

void ExportPanel::tell(const std::string& text) const { window_.dialogs().show_message(text); }

std::string ExportPanel::m(int message) const { return window_.state().message(message); }

QString ExportPanel::list_filter() const {
    return texts_->text(ui::list_files_filter) + QStringLiteral("  (*.dls);;") + texts_->text(ui::all_files) +
           QStringLiteral(" (*)");
}

std::string ExportPanel::columns_and_rows(const ColumnList& list) const {
    return std::to_string(list.column_count()) + m(ui::list_saved_columns) + " " + std::to_string(list.rows.size()) +
           m(ui::list_saved_rows);
}

// For layout a of the R export, force_index_marks may add marks; they are stored through
// set_marked_columns before settings() is read, so the export and the grid both see them. Messages
// of the write are shown even when it failed; the clipboard, the duplicates notice, the editor and
// the beep follow only a written file.
bool ExportPanel::export_for(ExportTarget target) {
    AppState& state = window_.state();
    if (target == ExportTarget::r && format_->checkedId() == 0) {
        std::vector<int> marks = marked_;
        if (force_index_marks(state.table, marks))
            tell(m(ui::pca_index_forced_line1) + " \n" + m(ui::pca_index_forced_line2) + " ");
        set_marked_columns(std::move(marks));
    }
    const ExportText text = export_table_text(state.table, state.group_table, species_, settings(), target);
    const auto written = write_exchange_file(folder(), state.paths.application_directory(), text.lines, state.catalogue);
    for (const auto& message : written.messages) tell(message);
    if (!written.written) return false;
    clipboard_.set_text(clipboard_text(text.lines));
    if (text.duplicates > 0)
        tell(m(ui::pca_duplicates) + " " + std::to_string(text.duplicates) + m(ui::pca_duplicates_after));
    processes_.open_in_editor({written.path}, written.path.parent_path());
    QApplication::beep();
    return true;
}

// Proposes the current document's name up to its first dot, e.g. "well.data.qvl" gives "well", in
// the application directory. ".dls" is appended when the upper-cased name holds ".DLS" nowhere. On
// success the folder becomes document_dir and is written to the settings file.
void ExportPanel::save_list_as() {
    AppState& state = window_.state();
    const std::string proposed = std::filesystem::path(state.current_file).filename().string();
    FileRequest request{texts_->text(ui::list_save_title), qt(state.paths.application_directory().string()),
                        list_filter(), qt(proposed.substr(0, proposed.find('.')))};
    request.save = true;
    const auto chosen = window_.choose_file(request);
    if (!chosen) return;
    std::filesystem::path path = *chosen;
    if (upper(path.filename().string()).find(".DLS") == std::string::npos) path += ".dls";
    const ColumnList list = ColumnList::of_table(state.table, marked_, value_->checkedId());
    if (!write_column_list(path, list)) {
        tell(m(ui::cannot_open) + path.string() + ">");
        return;
    }
    state.settings.document_dir = path.parent_path().string();
    state.settings_file.write_setting("rep_qvl", state.settings.document_dir);
    tell(path.filename().string() + m(ui::list_saved) + " " + columns_and_rows(list));
}

// Names without ".DLS" anywhere, in any case, are refused before reading. A read list sets the
// marks (through listed_columns against the current table), its value kind and the marked-columns
// content, so the next export uses them.
void ExportPanel::read_list() {
    AppState& state = window_.state();
    FileRequest request{texts_->text(ui::list_read_title), qt(state.paths.application_directory().string()), list_filter(),
                        {}};
    const auto chosen = window_.choose_file(request);
    if (!chosen) return;
    const std::filesystem::path path = *chosen;
    if (upper(path.filename().string()).find(".DLS") == std::string::npos) {
        tell(m(ui::list_read_title) + m(ui::list_wrong_extension));
        return;
    }
    const auto read = read_column_list(path);
    if (!read.list) {
        // The marks in place stay as they were.
        tell(path.filename().string() + " " + state.message(ui::export_list_unreadable));
        return;
    }
    set_marked_columns(listed_columns(*read.list, state.table));
    tell(std::to_string(marked_.size()) + m(ui::list_read_cells));
    value_->button(read.list->value_kind)->setChecked(true);
    content_->button(static_cast<int>(ExportContent::marked_columns))->setChecked(true);
}

void ExportPanel::untick_all() { set_marked_columns({}); }

// The callback is stored first, so choosing_clustering_list() is already true for the title and
// the format-a check. The marks become those of the saved clustering list, or none when it cannot
// be read; hide() makes the following toggle() take its show branch, which redraws the grid.
void ExportPanel::open_for_clustering_list(std::function<void()> done) {
    AppState& state = window_.state();
    clustering_done_ = std::move(done);
    title_->setText(texts_->text(ui::clustering_list_title) + QLatin1Char(' '));
    setWindowTitle(title_->text());
    for (QWidget* w : export_widgets_) w->hide();
    for (QWidget* w : format_a_widgets_) w->hide();
    save_clustering_->show();
    marked_.clear();
    const auto read = read_column_list(state.paths.application_directory() / std::string(clustering_list_file_name));
    if (read.list) marked_ = listed_columns(*read.list, state.table);
    hide();
    toggle();
}

// Writes the fixed clustering list file in the application directory; on success the panel hides,
// which ends the choice through hideEvent, and on failure it stays open.
void ExportPanel::save_clustering_list() {
    AppState& state = window_.state();
    const auto path = state.paths.application_directory() / std::string(clustering_list_file_name);
    const ColumnList list = ColumnList::of_table(state.table, marked_, value_->checkedId());
    if (!write_column_list(path, list)) {
        tell(m(ui::cannot_open) + path.string() + ">");
        return;
    }
    tell(path.filename().string() + m(ui::clustering_list_saved) + " \n\n" + std::to_string(list.marked_headings().size()) +
         m(ui::clustering_list_parameters) + "\n\n" + columns_and_rows(list));
    hide();
}

// Each hide during the clustering choice restores the panel's own use and then runs the clustering
// window's callback once.
void ExportPanel::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!clustering_done_) return;
    // Back to the export panel's own use, then to the clustering window.
    const auto done = std::move(clustering_done_);
    clustering_done_ = nullptr;
    for (QWidget* w : export_widgets_) w->show();
    save_clustering_->hide();
    texts_->apply();
    format_chosen(format_->checkedId());
    done();
}

void ExportPanel::keyPressEvent(QKeyEvent* event) {
    // Escape hides the panel, which also ends a clustering choice through hideEvent.
    if (event->key() == Qt::Key_Escape) hide();
    else QWidget::keyPressEvent(event);
}

// Finds a child push button by its caption in the current catalogue language; the first match is
// returned, or nullptr when no button shows that text.
QPushButton* ExportPanel::button(int caption) const {
    const QString text = texts_->text(caption);
    for (auto* b : findChildren<QPushButton*>()) {
        if (b->text() == text) return b;
    }
    return nullptr;
}

}  // namespace quelvane
