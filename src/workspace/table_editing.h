#pragma once
// Editing the analysis table in the main window: the current cell and its value fields, the two
// entry modes, entering values, clearing cells, copying a value down, inserting and deleting
// analyses, searching names, the frozen columns and moving along the wide table. Sorting and the
// selection columns have their own files (table_editing_sort.h, table_editing_selection.h).

#include <functional>
#include <optional>
#include <string>

#include "workspace/analysis_table.h"
#include "workspace/table_editing_entry.h"

namespace quelvane {

class Dialogs;
class MessageCatalogue;

enum class EntryMode { par_cellule, saisie_globale };

struct EditorPorts {
    Dialogs& dialogs;
    const MessageCatalogue& messages;
    MolarMassOf molar_mass;                // mmol/L shortcut
    std::function<void()> calculate;       // the calculation pass, run after deletions
};

// A rectangle of selected cells (inclusive).
struct CellRange {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool single() const { return left == right && top == bottom; }
};

class TableEditor {
public:
    TableEditor(AnalysisTable& table, EditorPorts ports) : table_(table), ports_(std::move(ports)) {}

    // --- current cell and the three value fields
    int current_column() const { return column_; }
    int current_row() const { return row_; }
    // Selecting a cell: "Valeur courante" shows its text (ion values re-read in the shortest
    // form), the third field is cleared, and the Piper window (when open) moves its highlight.
    void select_cell(int column, int row);
    const std::string& current_value() const { return current_value_; }  // "Valeur courante"
    const std::string& last_entry() const { return last_entry_; }        // the third field
    // Called with (previous row, new row) when the current row changes while the Piper window is open.
    void set_piper_highlight(std::function<void(int, int)> hook) { piper_highlight_ = std::move(hook); }

    bool modified() const { return modified_; }
    void set_modified(bool on) { modified_ = on; }

    // --- entry modes and frozen columns
    EntryMode mode() const { return mode_; }
    void set_mode(EntryMode mode);
    int frozen_columns() const { return frozen_; }
    // Whether the grid may be edited in place at the current cell.
    bool cell_editable(int column) const;
    // Whether a value typed into the grid in this column goes through the entry evaluation.
    bool evaluated_in_grid(int column) const;
    // Double-click on the heading of "n", "Nom", "Libellé", "Date" or "Groupe".
    void toggle_frozen_to(int column);

    // --- entering values
    // Enter in the "Nouvelle valeur" field.
    void enter_new_value(std::string_view typed);
    // Enter in a cell of the grid (or release of the key M): the cell's text is evaluated.
    void enter_in_cell();
    // Escape or Ctrl+Z in a cell: the text the cell held when it was selected comes back (the
    // text behind "Valeur courante", its derived fields included). False when it had not changed.
    bool cancel_cell_edit();

    // --- clearing, copying down, inserting, deleting
    bool clear_cells(const CellRange& range);
    bool copy_down();
    bool insert_analysis();
    // "Supprimer vers le bas" (downward) or "haut".
    bool delete_analyses(bool downward);

    // --- searching names and moving along the table
    // The next (or previous) row whose "Nom" or "Libellé" holds the text, any case; it becomes
    // current with column 2. Nothing when no row matches.
    std::optional<int> search(std::string_view text, bool forward);

    enum class Move { debut, gauche, cations, anions, droite, fin };
    // The new first visible column for a move button; it also becomes the current column.
    int move_to(Move move, int first_visible);

    // --- focus of the main window
    void focus_lost(int first_visible);
    // Returns the first visible column to restore, when there is one.
    std::optional<int> focus_gained();

private:
    std::string message(int n) const;
    std::string cell_label(int row) const;
    void evaluate_into(int column, int row, std::string_view text);
    void tell_invalid_number(const std::string& operand) const;

    AnalysisTable& table_;
    EditorPorts ports_;
    int column_ = 1, row_ = 1;
    std::string current_value_, last_entry_;
    std::string selected_text_;  // the cell's text when it was selected
    bool modified_ = false;
    EntryMode mode_ = EntryMode::par_cellule;
    int frozen_ = 2;  // as the grid starts
    std::function<void(int, int)> piper_highlight_;
    int remembered_first_visible_ = -1, remembered_column_ = 1, remembered_row_ = 1;
};

}  // namespace quelvane
