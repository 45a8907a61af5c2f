#pragma once
// The main window's grid edited through the table-editing engine: a value typed in a cell goes
// through the entry evaluation (arithmetic, the mmol/L shortcut, number formats), the buttons
// insert and delete analyses, copy a value down, sort by the current column and search names, and
// a double-click toggles the selection columns with the "Schoeller" and "Stiff" registers.

#include <QObject>
#include <functional>

#include "workspace/table_editing.h"
#include "workspace/table_editing_selection.h"
#include "workspace/table_editing_sort.h"

class QLineEdit;

namespace quelvane {

class MainWindow;
class SpeciesTable;

class TableEditingActions : public QObject {
public:
    // `calculate` is the calculation pass run after a deletion.
    TableEditingActions(MainWindow& window, const SpeciesTable& species, std::function<void()> calculate);

    TableEditor& editor() { return editor_; }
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
    QLineEdit* search_field_ = nullptr;
};

}  // namespace quelvane
