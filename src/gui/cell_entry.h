#pragma once
// Typing into the analysis table: the entry mode ("Modification par cellule", where values go
// through the "Nouvelle valeur" field and only "Groupe" is typed into in place, or "Saisie
// globale"), the "Valeur courante" and "Nouvelle valeur" fields with the field of the last entry,
// and the keys of the grid: Escape and Ctrl+Z put back the cell's text, Delete clears the
// selected cells (also from the Edit menu), M after a number enters it in mmol/L at once, and a
// "." or "," typed in a number is the decimal point.

#include <QObject>
#include <functional>

#include "gui/analysis_table_view.h"

class QButtonGroup;
class QLineEdit;

namespace quelvane {

class MainWindow;
class TableEditor;

class CellEntry : public QObject {
public:
    // `entered` is told that values were written (the grid repaints, the table is modified);
    // its argument says whether rows were added.
    CellEntry(MainWindow& window, TableEditor& editor, std::function<void(bool rows_added)> entered);

    // After the current cell moved: "Valeur courante" shows it, the last entry is cleared.
    void show_current_values();
    // After the engine changed the entry mode (an insertion types into the whole table).
    void follow_mode();
    // Delete, and the Edit menu entry: clears the selected cells after the questions.
    bool clear_selected_cells();

    QLineEdit* current_value_field() const { return current_value_; }
    QLineEdit* new_value_field() const { return new_value_; }
    QLineEdit* last_entry_field() const { return last_entry_; }
    QButtonGroup* mode_choice() const { return modes_; }

protected:
    // Keys of the grid itself (no cell being typed into) and of the "Nouvelle valeur" field.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_fields();
    void choose_mode(int mode);
    void enter_new_value();
    bool cell_editor_key(QLineEdit& editor, const QModelIndex& index, QKeyEvent& event);
    bool insert_decimal_mark(QLineEdit& field, const QKeyEvent& event);

    MainWindow& window_;
    TableEditor& editor_;
    std::function<void(bool)> entered_;
    QButtonGroup* modes_ = nullptr;
    QLineEdit* current_value_ = nullptr;
    QLineEdit* new_value_ = nullptr;
    QLineEdit* last_entry_ = nullptr;
};

}  // namespace quelvane
