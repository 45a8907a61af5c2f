#pragma once
// The main window's grid edited through the table-editing engine: a value typed in a cell goes
// through the entry evaluation (arithmetic, the mmol/L shortcut, number formats), the buttons
// insert and delete analyses, copy a value down, sort by the current column and search names, and
// a double-click toggles the selection columns with the "Schoeller" and "Stiff" registers. The
// "Groupe" column takes the current group of the group table: a double-click toggles it in one
// row, the right or middle button in every row, and a typed group keeps only its digits.
// The entry fields and the moves along the table have their own files (cell_entry.h,
// grid_navigation.h).

#include <QObject>
#include <functional>
#include <memory>

#include "workspace/table_editing.h"
#include "workspace/table_editing_selection.h"
#include "workspace/table_editing_sort.h"

class QLineEdit;

namespace quelvane {

class CellEntry;
class GridNavigation;
class GroupAssignment;
class MainWindow;
class SpeciesTable;

class TableEditingActions : public QObject {
public:
    // `calculate` is the calculation pass run after a deletion.
    TableEditingActions(MainWindow& window, const SpeciesTable& species, GroupAssignment& groups,
                        std::function<void()> calculate);
    ~TableEditingActions() override;

    TableEditor& editor() { return editor_; }
    CellEntry& entry() { return *entry_; }
    GridNavigation& navigation() { return *navigation_; }
    bool insert_analysis();
    bool delete_analyses(bool downward);
    bool copy_down();
    bool sort(SortKey key, bool ascending);
    bool search(bool forward);
    QLineEdit* search_field() const { return search_field_; }
    // What the right button does on a column without an action of its own: the row to PHREEQC.
    void set_send_to_phreeqc(std::function<void(int row, bool interactive)> send) {
        selection_.set_send_to_phreeqc(std::move(send));
    }

protected:
    // Keys released in the "Piper" column toggle its letters; the right or middle button on a
    // column (heading included) runs that column's action on every row.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void add_buttons();
    void add_menu_entries();
    void follow_current_cell();
    void cell_typed(int column, int row);
    void double_clicked(int column, int row);
    bool column_clicked(QObject* watched, QEvent* event);
    // The engine changed rows: the grid, the count label and the current cell follow.
    void rows_changed();
    void values_changed();
    void show_current();

    MainWindow& window_;
    TableEditor editor_;
    SelectionColumns selection_;
    GroupAssignment& groups_;
    std::unique_ptr<CellEntry> entry_;
    std::unique_ptr<GridNavigation> navigation_;
    QLineEdit* search_field_ = nullptr;
};

}  // namespace quelvane
