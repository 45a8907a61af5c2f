/*
 * Builds and runs the entry tools around the analysis table: a row with the mode radios and the
 * value fields, key handling for the grid and its cell editors, and an Edit-menu action that
 * clears the selected cells. TableEditor holds the values and the mode, and every change goes
 * through it; this class writes its answers back into the fields and the grid view. After each
 * write, `entered_` is called, with true only when the table's analysis count changed during that
 * write. A "." or "," typed in a watched field is replaced by what typed_decimal_mark returns for
 * the text before the cursor.
 */
#include "gui/cell_entry.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

#include "gui/analysis_table_model.h"
#include "gui/main_window.h"
#include "gui/message_dialog.h"
#include "gui/ui_text_ids.h"
#include "workspace/table_editing.h"

namespace quelvane {

CellEntry::CellEntry(MainWindow& window, TableEditor& editor, std::function<void(bool)> entered)
    : window_(window), editor_(editor), entered_(std::move(entered)) {
    // The fields are built first. The model and the view then get callbacks that ask TableEditor
    // which columns take typing and send cell-editor keys here. The view's own key presses are
    // filtered too.
    build_fields();
    AnalysisTableView& view = window_.table_view();
    // Editability is asked of the editor on every call, not cached here.
    window_.table_model().set_editable([this](int column) { return editor_.cell_editable(column); });
    view.set_editor_keys([this](QLineEdit& cell_editor, const QModelIndex& index, QKeyEvent& event) {
        return cell_editor_key(cell_editor, index, event);
    });
    view.installEventFilter(this);

    auto* clear = new QAction(&window_);
    window_.label(clear, ui_text::edit_clear_selected_cells, ui_text::edit_clear_selected_cells_hint);
    QMenu* edit = window_.edit_menu();
    // actions().value(0) is null on an empty menu, and insertAction then appends. Otherwise the
    // clear action goes before the first entry.
    edit->insertAction(edit->actions().value(0), clear);
    connect(clear, &QAction::triggered, this, [this] { clear_selected_cells(); });
}

void CellEntry::build_fields() {
    namespace ui = ui_text;
    auto* row = new QWidget(&window_);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* mode_caption = new QLabel(row);
    window_.label(mode_caption, ui::entry_mode, ui::entry_mode_hint);
    layout->addWidget(mode_caption);
    modes_ = new QButtonGroup(row);
    // Ids 0 and 1 are what choose_mode and follow_mode rely on: 0 is per cell, 1 is global.
    for (const auto& [id, caption] : {std::pair{0, ui::entry_mode_per_cell}, {1, ui::entry_mode_global}}) {
        auto* radio = new QRadioButton(row);
        window_.label(radio, caption);
        modes_->addButton(radio, id);
        layout->addWidget(radio);
    }
    modes_->button(editor_.mode() == EntryMode::par_cellule ? 0 : 1)->setChecked(true);
    // idClicked comes only from clicks, so the setChecked calls here and in follow_mode do not
    // re-enter choose_mode.
    connect(modes_, &QButtonGroup::idClicked, this, [this](int id) { choose_mode(id); });
    layout->addSpacing(8);

    const auto field = [&](int caption, int hint) {
        auto* text = new QLabel(row);
        window_.label(text, caption, hint);
        auto* edit = new QLineEdit(row);
        edit->setFixedWidth(100);
        layout->addWidget(text);
        layout->addWidget(edit);
        return edit;
    };
    current_value_ = field(ui::label_current_value, ui::label_current_value_hint);
    current_value_->setReadOnly(true);
    new_value_ = field(ui::label_new_value, ui::label_new_value_hint);
    // Filtered so a typed "." or "," is turned into the decimal mark in this field as well.
    new_value_->installEventFilter(this);
    connect(new_value_, &QLineEdit::returnPressed, this, [this] { enter_new_value(); });
    // The last entry's field has no caption of its own.
    last_entry_ = new QLineEdit(row);
    last_entry_->setReadOnly(true);
    last_entry_->setFixedWidth(100);
    layout->addWidget(last_entry_);
    window_.add_entry_tool(row);
}

void CellEntry::show_current_values() {
    current_value_->setText(to_qt(editor_.current_value()));
    last_entry_->setText(to_qt(editor_.last_entry()));
}

void CellEntry::follow_mode() {
    if (QAbstractButton* radio = modes_->button(editor_.mode() == EntryMode::par_cellule ? 0 : 1))
        radio->setChecked(true);
    // The frozen columns depend on the mode, so they are reset together with the radio.
    window_.table_view().set_frozen_columns(editor_.frozen_columns());
}

void CellEntry::choose_mode(int mode) {
    // The count is taken before set_mode, so rows added by the switch itself can be detected.
    const int analyses = window_.state().table.analysis_count();
    editor_.set_mode(mode == 0 ? EntryMode::par_cellule : EntryMode::saisie_globale);
    follow_mode();
    // In per-cell mode there is nothing to scroll or report.
    if (editor_.mode() != EntryMode::saisie_globale) return;
    // Typing into an empty table made its first analysis; the grid starts at its first column.
    if (window_.state().table.analysis_count() != analyses) entered_(true);
    window_.table_view().show_first_visible(editor_.frozen_columns());
}

void CellEntry::enter_new_value() {
    // For example, a count of 0 before and 1 after the entry gives entered_(true).
    const int analyses = window_.state().table.analysis_count();
    editor_.enter_new_value(new_value_->text().toStdString());
    entered_(window_.state().table.analysis_count() != analyses);
    current_value_->setText(to_qt(editor_.current_value()));
    last_entry_->setText(to_qt(editor_.last_entry()));
    new_value_->selectAll();  // the next value typed replaces it
}

bool CellEntry::clear_selected_cells() {
    const AnalysisTableView& view = window_.table_view();
    QModelIndexList cells = view.selectionModel()->selectedIndexes();
    // With no selection, the current cell alone is cleared.
    if (cells.isEmpty() && view.currentIndex().isValid()) cells << view.currentIndex();
    if (cells.isEmpty()) return false;
    // The rectangle around the selection, in table rows (row 0 holds the headings).
    CellRange range{cells[0].column(), cells[0].row() + 1, cells[0].column(), cells[0].row() + 1};
    for (const QModelIndex& cell : cells) {
        range.left = std::min(range.left, cell.column());
        range.right = std::max(range.right, cell.column());
        range.top = std::min(range.top, cell.row() + 1);
        range.bottom = std::max(range.bottom, cell.row() + 1);
    }
    // When the editor clears nothing, the callback and the fields are left alone.
    if (!editor_.clear_cells(range)) return false;
    // Clearing never adds rows, so the argument is false.
    entered_(false);
    show_current_values();
    return true;
}

bool CellEntry::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses are handled; every other event passes through untouched.
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // In the new-value field, only the decimal mark is handled. Returning true swallows the key.
    if (watched == new_value_) return insert_decimal_mark(*new_value_, *key);
    // Keys reach the grid itself only while no cell is being typed into (its editor has them then).
    if (watched != &window_.table_view()) return false;
    // The beep sounds on every Escape or undo. entered_ runs only when the editor actually put a
    // cell back.
    if (key->key() == Qt::Key_Escape || key->matches(QKeySequence::Undo)) {
        QApplication::beep();
        if (editor_.cancel_cell_edit()) entered_(false);
        return true;
    }
    if (key->key() == Qt::Key_Delete) {
        clear_selected_cells();
        return true;
    }
    return false;
}

bool CellEntry::cell_editor_key(QLineEdit& cell_editor, const QModelIndex& index, QKeyEvent& event) {
    const int column = index.column();
    if (event.type() == QEvent::KeyPress) {
        // The "Groupe" column is looked up on every press, so a moved column is still found.
        if (column != window_.state().table.column_of("Groupe")) return insert_decimal_mark(cell_editor, event);
        // A group is a number: any other character is refused with a beep.
        const QString typed = event.text();
        // Only a single printable non-digit is refused. For example, "a" beeps, "7" passes, and
        // Backspace or the arrows (empty or non-printable text) pass too.
        if (typed.size() == 1 && typed[0].isPrint() && !typed[0].isDigit()) {
            QApplication::beep();
            return true;
        }
        return false;
    }
    // Releasing M after a number enters the value in mmol/L at once.
    if (event.key() == Qt::Key_M && editor_.evaluated_in_grid(column) &&
        ends_with_mmol_mark(cell_editor.text().toStdString())) {
        // Any event that is not a press reaches this check, so the cell is committed when M is
        // released.
        window_.table_view().finish_editing(&cell_editor);
        return true;
    }
    return false;
}

bool CellEntry::insert_decimal_mark(QLineEdit& field, const QKeyEvent& event) {
    const QString typed = event.text();
    // Only a lone "," or "." is handled; any other key goes on normally.
    if (typed != QLatin1String(",") && typed != QLatin1String(".")) return false;
    const std::string before = field.text().left(field.cursorPosition()).toStdString();
    const char mark = typed_decimal_mark(before, typed[0].toLatin1());
    // When the computed mark equals the typed one, the key is left to the field. Otherwise the
    // other mark is inserted at the cursor and the key is swallowed.
    if (mark == typed[0].toLatin1()) return false;
    field.insert(QString(QLatin1Char(mark)));
    return true;
}

}  // namespace quelvane
