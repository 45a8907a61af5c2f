/*
 * Connects the main window's analysis grid to a TableEditor, a SelectionColumns engine and the
 * GroupAssignment that serves the "Groupe" column. Grid signals, event filters, buttons, Edit-menu
 * entries and the F9 and Insert shortcuts all call into the engines. Each successful change then
 * ends in one of two refreshes: rows_changed rebuilds the grid and puts back the engine's current
 * cell, and values_changed redraws the values and marks the window modified. Model rows count from
 * 0 and engine rows count from 1, so each crossing between them adds or subtracts 1. Most actions
 * first call follow_current_cell so that the engine works on the cell the grid shows.
 */
#include "gui/table_editing_actions.h"

#include <QApplication>
#include <QAction>
#include <QHeaderView>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <optional>

#include "chemistry/species_table.h"
#include "gui/analysis_table_model.h"
#include "gui/analysis_table_view.h"
#include "gui/cell_entry.h"
#include "gui/grid_navigation.h"
#include "gui/main_window.h"
#include "gui/ui_text_ids.h"
#include "workspace/groups_assignment.h"
#include "workspace/number_errors.h"
#include "workspace/ports.h"

namespace quelvane {

// The conversion lambda captures the species table by reference, so that table must outlive this
// object.
TableEditingActions::TableEditingActions(MainWindow& window, const SpeciesTable& species, GroupAssignment& groups,
                                         std::function<void()> calculate)
    : window_(window),
      editor_(window.state().table,
              EditorPorts{window.dialogs(), window.state().catalogue,
                          // The factor the species table converts mmol/L into mg/L with: the molar
                          // mass, or 1 (no change) for a column that is not a species.
                          [&species](std::string_view heading) { return mgL_depuis_mmolL(species, heading, 1.0); },
                          std::move(calculate)}),
      selection_(window.state().table, window.state().schoeller_register, window.state().stiff_register,
                 SelectionPorts{window.dialogs(), window.state().catalogue, {}}),
      groups_(groups) {
    // Each reset of the table also resets the selection registers, so that they start over with
    // the new table.
    window_.state().table.add_reset_listener([this] { selection_.reset_registers(); });
    AnalysisTableView& view = window_.table_view();
    // CellEntry reports whether its entry added rows. Added rows need a full grid rebuild;
    // otherwise only the values are redrawn.
    entry_ = std::make_unique<CellEntry>(window_, editor_, [this](bool rows_added) {
        rows_added ? rows_changed() : values_changed();
    });
    navigation_ = std::make_unique<GridNavigation>(window_, editor_);
    // Keeps the engine's current cell in step with the grid's current cell whenever the user moves
    // in the grid.
    connect(view.selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { follow_current_cell(); });
    connect(&window_.table_model(), &AnalysisTableModel::cell_edited, this,
            [this](int column, int row) { cell_typed(column, row); });
    // The model row is 0-based and the engine row is 1-based. An invalid index gives row -1 + 1 =
    // 0, which double_clicked rejects.
    connect(&view, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { double_clicked(index.column(), index.row() + 1); });
    add_buttons();
    add_menu_entries();
    // The view's own filter catches key releases for the "Piper" column. The viewports and header
    // viewports of both the main view and the frozen view catch mouse presses, so a press on a
    // frozen column or on a heading also reaches column_clicked.
    view.installEventFilter(this);
    for (QTableView* grid : {static_cast<QTableView*>(&view), view.frozen_view()}) {
        grid->viewport()->installEventFilter(this);
        grid->horizontalHeader()->viewport()->installEventFilter(this);
    }

    // F9 copies the current cell down its column; Insert inserts an analysis.
    const auto key = [this, &view](Qt::Key k, auto action) {
        // Each QAction is owned by the view. The WidgetWithChildrenShortcut context makes the key
        // act only while the focus is in the grid or one of its children.
        auto* shortcut = new QAction(&view);
        shortcut->setShortcut(k);
        shortcut->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        view.addAction(shortcut);
        connect(shortcut, &QAction::triggered, this, action);
    };
    key(Qt::Key_F9, [this] { copy_down(); });
    key(Qt::Key_Insert, [this] { insert_analysis(); });
}

TableEditingActions::~TableEditingActions() = default;

void TableEditingActions::add_menu_entries() {
    // "Insérer une analyse      Ins" and "Effacer l'analyse courante     Suppr" run the buttons'
    // insertion and deletion (of the current row first), after the clearing entry.
    QMenu* edit = window_.edit_menu();
    // QList::value returns nullptr when the menu has fewer than two actions, and insertAction then
    // appends. Otherwise the new entries go in front of the second existing action.
    QAction* before = edit->actions().value(1);
    const auto entry = [&](int caption, int hint, auto action) {
        auto* a = new QAction(&window_);
        window_.label(a, caption, hint);
        edit->insertAction(before, a);
        connect(a, &QAction::triggered, this, action);
        return a;
    };
    entry(ui_text::edit_insert_analysis, ui_text::edit_insert_analysis_hint, [this] { insert_analysis(); });
    entry(ui_text::edit_delete_current_analysis, ui_text::edit_delete_current_analysis_hint,
          [this] { delete_analyses(true); });
    // The separator also goes in front of `before`, so it sits between the two new entries and the
    // entries that follow.
    edit->insertSeparator(before);
}

void TableEditingActions::add_buttons() {
    namespace ui = ui_text;
    // The label lambda runs once now and again from each catalogue listener call, so the caption
    // and tooltip follow a change of message catalogue.
    const auto button = [this](int caption, int hint, auto action) {
        auto* b = new QPushButton(&window_);
        const auto label = [this, b, caption, hint] {
            b->setText(QString::fromStdString(window_.state().message(caption)));
            b->setToolTip(QString::fromStdString(window_.state().message(hint)));
        };
        label();
        window_.add_catalogue_listener(label);
        connect(b, &QPushButton::clicked, this, action);
        window_.add_editing_tool(b);
    };
    button(ui::button_insert_analysis, ui::button_insert_analysis_hint, [this] { insert_analysis(); });
    button(ui::button_delete_down, ui::button_delete_down_hint, [this] { delete_analyses(true); });
    button(ui::button_delete_up, ui::button_delete_up_hint, [this] { delete_analyses(false); });
    button(ui::button_sort_text_ascending, ui::button_sort_text_ascending_hint,
           [this] { sort(SortKey::texte, true); });
    button(ui::button_sort_text_descending, ui::button_sort_text_descending_hint,
           [this] { sort(SortKey::texte, false); });
    button(ui::button_sort_number_ascending, ui::button_sort_number_ascending_hint,
           [this] { sort(SortKey::nombre, true); });
    button(ui::button_sort_number_descending, ui::button_sort_number_descending_hint,
           [this] { sort(SortKey::nombre, false); });

    // The search field has no caption, only a tooltip, which is refreshed in the same way as the
    // buttons' texts.
    search_field_ = new QLineEdit(&window_);
    const auto hint = [this] { search_field_->setToolTip(QString::fromStdString(window_.state().message(ui::search_field_hint))); };
    hint();
    window_.add_catalogue_listener(hint);
    window_.add_editing_tool(search_field_);
    // Enter in the field acts as "suivant".
    connect(search_field_, &QLineEdit::returnPressed, this, [this] { search(true); });
    button(ui::button_search_next, ui::button_search_next_hint, [this] { search(true); });
    button(ui::button_search_previous, ui::button_search_previous_hint, [this] { search(false); });
}

// Mouse presses on any watched object go to column_clicked. A key release counts only on the view
// itself and only when the current cell is in the "Piper" column. A refused key beeps and is
// passed on to the view, while an accepted key is consumed and redraws the values.
bool TableEditingActions::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) return column_clicked(watched, event);
    if (event->type() != QEvent::KeyRelease || watched != &window_.table_view()) return false;
    const QModelIndex current = window_.table_view().currentIndex();
    if (!current.isValid() || current.column() != window_.state().table.column_of("Piper")) return false;
    const QString typed = static_cast<QKeyEvent*>(event)->text().toUpper();
    // The typed text is upper-cased and taken only when it is one character long. For example,
    // releasing "a" gives 'A', while releasing Shift or an arrow key gives empty text and so '\0'.
    const char key = typed.size() == 1 ? typed.front().toLatin1() : '\0';
    if (!selection_.piper_key(current.row() + 1, key)) {
        QApplication::beep();
        return false;
    }
    values_changed();
    return true;
}

// Only right and middle presses are handled, so a left press keeps its usual selection behaviour.
// The column comes from hit-testing whichever viewport received the press. A press outside every
// column gives -1 and is passed on.
bool TableEditingActions::column_clicked(QObject* watched, QEvent* event) {
    const auto* press = static_cast<QMouseEvent*>(event);
    if (press->button() != Qt::RightButton && press->button() != Qt::MiddleButton) return false;
    const QPoint at = press->position().toPoint();
    int column = -1;
    for (QTableView* grid : {static_cast<QTableView*>(&window_.table_view()), window_.table_view().frozen_view()}) {
        if (watched == grid->viewport()) column = grid->columnAt(at.x());
        if (watched == grid->horizontalHeader()->viewport()) column = grid->horizontalHeader()->logicalIndexAt(at);
    }
    if (column < 0) return false;
    // This runs before the column action so that editor_.current_row() is the row the grid shows.
    follow_current_cell();
    // The press is consumed even when nothing changed, so the view never handles a right or middle
    // press as well.
    const bool changed = column == window_.state().table.column_of("Groupe")
                             ? groups_.assign_whole_column()
                             : selection_.column_action(column, editor_.current_row(), press->button() == Qt::RightButton);
    if (changed) values_changed();
    return true;
}

// With no valid current index the engine keeps its cell, but the entry fields are still refreshed.
void TableEditingActions::follow_current_cell() {
    const QModelIndex current = window_.table_view().currentIndex();
    if (current.isValid()) editor_.select_cell(current.column(), current.row() + 1);
    entry_->show_current_values();
}

void TableEditingActions::cell_typed(int column, int row) {
    // The model wrote the text as typed; the engine replaces it by its evaluation, or keeps the
    // digits of a group.
    if (column == window_.state().table.column_of("Groupe")) {
        groups_.keep_digits(row);
    } else {
        // enter_in_cell takes no cell, so the engine is moved onto the edited cell first when it
        // points somewhere else.
        if (editor_.current_column() != column || editor_.current_row() != row) editor_.select_cell(column, row);
        editor_.enter_in_cell();
    }
    values_changed();
}

void TableEditingActions::double_clicked(int column, int row) {
    // Row 0 (an invalid index, see the constructor) and column 0 take no double-click action.
    if (row < 1 || column < 1) return;
    if (column == window_.state().table.column_of("Groupe")) {
        groups_.toggle_cell(row);
    } else if (!selection_.double_click(column, row)) {
        return;
    }
    values_changed();
}

// When the engine refuses, the grid is left as it is and false is returned. The same pattern holds
// for delete_analyses and copy_down.
bool TableEditingActions::insert_analysis() {
    follow_current_cell();
    if (!editor_.insert_analysis()) return false;
    entry_->follow_mode();  // the new row is typed into in place
    rows_changed();
    return true;
}

bool TableEditingActions::delete_analyses(bool downward) {
    follow_current_cell();
    if (!editor_.delete_analyses(downward)) return false;
    rows_changed();
    return true;
}

bool TableEditingActions::copy_down() {
    follow_current_cell();
    if (!editor_.copy_down()) return false;
    values_changed();
    return true;
}

// The report is built in place so that it exists while sort_rows runs.
bool TableEditingActions::sort(SortKey key, bool ascending) {
    follow_current_cell();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<NumberErrorReport> number_errors(std::in_place, &window_.dialogs(), &window_.state().catalogue);  // shown once the cursor is back
    const SortOutcome outcome = sort_rows(window_.state().table, editor_.current_column(), key, ascending);
    QApplication::restoreOverrideCursor();
    // Resetting the report here, and not at the end of the scope, means its output comes before
    // the "stopped" and bad-date messages.
    number_errors.reset();
    if (outcome.stopped) window_.dialogs().show_message(window_.state().message(ui_text::sort_stopped));
    // A positive row marks a date that could not be read. For row 12 the message ends with " 12 :
    // <" followed by the cell text and ">".
    if (outcome.bad_date_row > 0)
        window_.dialogs().show_message(window_.state().message(ui_text::sort_bad_date) + " " +
                                       std::to_string(outcome.bad_date_row) + " : <" + outcome.bad_date + ">");
    // An unsorted table is neither redrawn nor marked modified.
    if (!outcome.sorted) return false;
    values_changed();
    return true;
}

bool TableEditingActions::search(bool forward) {
    follow_current_cell();
    // The search text is taken from the field as it stands. On a match the engine's current cell
    // becomes the found cell, and the grid moves to it.
    if (!editor_.search(search_field_->text().toStdString(), forward)) return false;
    show_current();
    return true;
}

void TableEditingActions::rows_changed() {
    // The grid makes its first cell current when rows change; the engine's current cell wins.
    const int column = editor_.current_column(), row = editor_.current_row();
    window_.table_replaced();
    editor_.select_cell(column, row);
    window_.set_modified(true);
    show_current();
}

void TableEditingActions::values_changed() {
    window_.table_values_changed();
    window_.set_modified(true);
}

void TableEditingActions::show_current() {
    AnalysisTableView& view = window_.table_view();
    // The engine row is 1-based, so row 5 becomes model row 4.
    view.setCurrentIndex(view.model()->index(editor_.current_row() - 1, editor_.current_column()));
}

}  // namespace quelvane
