/*
 * Keeps the current cell, the entry mode and the frozen-column count of the analysis table, and
 * changes the table only through AnalysisTable. Confirmations and errors go to Dialogs, with texts
 * from the message catalogue; answers 'O' and 'N' pick the action. Typed values from a given
 * column on go through evaluate_entry. `select_cell` records the text that `cancel_cell_edit`
 * later restores, and `focus_lost` stores the position that `focus_gained` brings back.
 */
#include "workspace/table_editing.h"

#include <algorithm>

#include "workspace/cell_text.h"
#include "workspace/message_catalogue.h"
#include "workspace/ports.h"

namespace quelvane {

namespace {

// Only ASCII letters are raised, so accented letters must match in the same case; `search` raises
// both the key and the cells this way.
std::string upper_ascii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// Columns before this index take the typed text as it stands ("n" to "XY").
constexpr int first_evaluated_column = 9;
// In the grid itself, Enter evaluates from this column on.
constexpr int first_evaluated_grid_column = 8;

}  // namespace

std::string TableEditor::message(int n) const { return ports_.messages.message(n); }

std::string TableEditor::cell_label(int row) const {
    return "<" + std::string(table_.cell(table_.column_of("n"), row)) + ">  <" +
           std::string(table_.cell(table_.column_of("Nom"), row)) + ">";
}

// From the "Ca" column on, a non-empty text is re-read as a number and written back in its
// shortest form. The previous row is kept so the Piper hook fires only when the row actually
// changes.
void TableEditor::select_cell(int column, int row) {
    const int previous = row_;
    column_ = column;
    row_ = row;
    const std::string_view text = table_.cell(column, row);
    const int ca = table_.column_of("Ca");
    current_value_ = ca >= 0 && column >= ca && !text.empty() ? number_text(to_number(text)) : std::string(text);
    selected_text_ = text;
    last_entry_.clear();
    if (piper_highlight_ && previous != row) piper_highlight_(previous, row);
}

// Per-cell entry keeps one column frozen; global entry freezes none and makes sure there is at
// least one analysis row to type into.
void TableEditor::set_mode(EntryMode mode) {
    mode_ = mode;
    if (mode == EntryMode::par_cellule) {
        frozen_ = 1;
        return;
    }
    frozen_ = 0;
    // Typing into an empty table creates its first analysis.
    if (table_.analysis_count() == 0) table_.set_analysis_count(1);
}

bool TableEditor::cell_editable(int column) const {
    return mode_ == EntryMode::saisie_globale || column == table_.column_of("Groupe");
}

bool TableEditor::evaluated_in_grid(int column) const { return column >= first_evaluated_grid_column; }

// Switches between freezing up to and including the heading's column and freezing only the columns
// before it. For example, for a heading at column 2, a frozen_ of 3 becomes 2, and any other value
// becomes 3.
void TableEditor::toggle_frozen_to(int column) {
    for (const char* heading : {"n", "Nom", "Libellé", "Date", "Groupe"}) {
        if (table_.column_of(heading) != column) continue;
        frozen_ = frozen_ == column + 1 ? column : column + 1;
        return;
    }
}

// The column's heading, held in row 0 and trimmed, tells the evaluation which column the value
// belongs to. Any invalid operand is reported through a dialog.
void TableEditor::evaluate_into(int column, int row, std::string_view text) {
    const EntryResult result = evaluate_entry(text, trim(table_.cell(column, 0)), ports_.molar_mass,
                                              [this](const std::string& operand) { tell_invalid_number(operand); });
    if (!result.typed_value.empty()) table_.set_cell(column, row, result.typed_value);
    table_.set_cell(column, row, result.value);
}

// The message is either 1304 alone or 1305, the operand, then 1306.
void TableEditor::tell_invalid_number(const std::string& operand) const {
    constexpr int invalid_number = 1304, invalid_operand = 1305, invalid_operand_after = 1306;
    const auto m = [this](int n) { return ports_.messages.message(n); };
    ports_.dialogs.show_message(operand.empty() ? m(invalid_number) : m(invalid_operand) + operand + m(invalid_operand_after));
}

// "Valeur courante" is taken before the write, so it still shows the previous value. Columns below
// 9 store the text as typed; from column 9 on, the evaluated result is stored and also shown as
// the last entry.
void TableEditor::enter_new_value(std::string_view typed) {
    modified_ = true;
    const int ca = table_.column_of("Ca");
    const std::string_view text = table_.cell(column_, row_);
    current_value_ = ca >= 0 && column_ >= ca ? number_text(to_number(text)) : std::string(text);
    if (table_.analysis_count() == 0) table_.set_analysis_count(1);
    if (column_ < first_evaluated_column) {
        table_.set_cell(column_, row_, std::string(typed));
    } else {
        evaluate_into(column_, row_, typed);
        last_entry_ = table_.cell(column_, row_);
    }
}

void TableEditor::enter_in_cell() {
    if (!evaluated_in_grid(column_)) return;
    modified_ = true;
    evaluate_into(column_, row_, std::string(table_.cell(column_, row_)));
}

// Comparing with the text recorded at selection makes an unchanged cell return false without a
// write.
bool TableEditor::cancel_cell_edit() {
    // An ion cell shows its value alone in "Valeur courante"; putting back the whole text keeps
    // the derived fields and the layout it had, and an unchanged cell is left untouched.
    if (table_.cell(column_, row_) == selected_text_) return false;
    table_.set_cell(column_, row_, selected_text_);
    return true;
}

// A range of several cells is always confirmed. A single cell is confirmed only in per-cell mode.
// The range bounds are inclusive.
bool TableEditor::clear_cells(const CellRange& range) {
    if (!range.single()) {
        if (ports_.dialogs.ask(message(298), "OE", message(299), {}, message(292)) != 'O') return false;
    } else if (mode_ == EntryMode::par_cellule) {
        const std::string text = message(301) + "\r\r" + "<" + std::to_string(range.left) + "," +
                                 std::to_string(range.top) + message(302) + "\r\r" + "<" +
                                 std::string(table_.cell(range.left, range.top)) + "> ?";
        if (ports_.dialogs.ask(message(300), "OE", text, {}, message(292)) != 'O') return false;
    }
    for (int r = range.top; r <= range.bottom; ++r)
        for (int c = range.left; c <= range.right; ++c) table_.set_cell(c, r, "");
    modified_ = true;
    return true;
}

// Fills every analysis row below the current one, down to the last, with the current cell's text.
// An empty text is shown as "< > " in the question.
bool TableEditor::copy_down() {
    const std::string text(table_.cell(column_, row_));
    if (ports_.dialogs.ask("", "ON", (text.empty() ? std::string("< > ") : text) + message(303)) != 'O') return false;
    for (int r = row_ + 1; r <= table_.analysis_count(); ++r) table_.set_cell(column_, r, text);
    modified_ = true;
    return true;
}

// 'O' inserts before the current row and 'N' after it, moving to the new row. For example, with 5
// analyses and row 3, 'O' inserts at 3 and 'N' at 4. With row 7, 'N' inserts at min(7,5)+1 = 6. In
// an empty table no row is inserted: set_mode has already made row 1 the first analysis.
bool TableEditor::insert_analysis() {
    const std::string label = cell_label(row_);
    const std::string text = message(295) + "\r\r" + message(296) + label + "\r\r" + message(297) + label;
    const char answer = ports_.dialogs.ask(message(294), "ON", text, message(297), message(296));
    if (answer != 'O' && answer != 'N') return false;
    const int n = table_.analysis_count();
    set_mode(EntryMode::saisie_globale);
    if (n == 0) {  // the empty row of an empty table becomes the first analysis
        row_ = 1;
        modified_ = true;
        return true;
    }
    if (n >= max_analyses) {
        ports_.dialogs.show_message(message(673));
        return false;
    }
    const int at = answer == 'O' ? std::max(row_, 1) : std::min(row_, n) + 1;
    table_.grid().insert_rows(at, 1);
    table_.set_analysis_count(n + 1);
    if (answer == 'N') row_ = at;
    modified_ = true;
    return true;
}

// 'O' deletes only the current row. 'N', after a second confirmation, deletes to the end or from
// the top. For example, with 10 analyses and row 4, downward erases rows 4–10 and leaves 3; upward
// erases rows 1–4 and leaves 6. The row is then clamped and the calculation pass runs.
bool TableEditor::delete_analyses(bool downward) {
    const int n = table_.analysis_count();
    if (n == 0) {
        ports_.dialogs.show_message(message(293));
        return false;
    }
    const int row = std::clamp(row_, 1, n);
    const std::string text = message(291) + "\r\r" + cell_label(row) + "\r" + message(downward ? 835 : 858);
    const char answer =
        ports_.dialogs.ask(message(290), "ON", text, message(downward ? 837 : 859), message(836));
    if (answer == 'O') {
        table_.grid().erase_rows(row, 1);
        table_.set_analysis_count(n - 1);
    } else if (answer == 'N') {
        if (ports_.dialogs.ask("", "ON", message(downward ? 838 : 860)) != 'O') return false;
        if (downward) {
            table_.grid().erase_rows(row, n - row + 1);
            table_.set_analysis_count(row - 1);
        } else {
            table_.grid().erase_rows(1, row);
            table_.set_analysis_count(n - row);
        }
    } else {
        return false;
    }
    row_ = std::clamp(row_, 1, std::max(table_.analysis_count(), 1));
    modified_ = true;
    if (ports_.calculate) ports_.calculate();
    return true;
}

// Starts next to the current row and stops at either end without wrapping. Columns 1 and 2 are
// compared. An empty key matches the adjacent row.
std::optional<int> TableEditor::search(std::string_view text, bool forward) {
    const std::string key = upper_ascii(trim(text));
    const int n = table_.analysis_count();
    for (int r = forward ? row_ + 1 : row_ - 1; r >= 1 && r <= n; r += forward ? 1 : -1) {
        if (upper_ascii(table_.cell(1, r)).find(key) == std::string::npos &&
            upper_ascii(table_.cell(2, r)).find(key) == std::string::npos)
            continue;
        select_cell(2, r);
        return r;
    }
    return std::nullopt;
}

// Moves ten columns per step, and "fin" shows the last 26. Every result is clamped to
// frozen_..count-1, which also covers a missing "Ca" or "HCO3" heading. For example, with 40
// columns, "fin" gives 14, and "droite" from 35 gives min(45,31) = 31.
int TableEditor::move_to(Move move, int first_visible) {
    const int count = table_.column_count();
    int left = first_visible;
    switch (move) {
        case Move::debut: left = frozen_; break;
        case Move::gauche: left = std::max(first_visible - 10, frozen_); break;
        case Move::cations: left = table_.column_of("Ca"); break;
        case Move::anions: left = table_.column_of("HCO3"); break;
        case Move::droite: left = std::min(first_visible + 10, count - 9); break;
        case Move::fin: left = count - 26; break;
    }
    left = std::clamp(left, frozen_, std::max(count - 1, frozen_));
    column_ = left;
    return left;
}

void TableEditor::focus_lost(int first_visible) {
    remembered_first_visible_ = first_visible;
    remembered_column_ = column_;
    remembered_row_ = row_;
}

// Restores the position only after `focus_lost` has stored one and when there is more than one
// analysis. The row is capped to the present count, since rows may have been deleted meanwhile.
std::optional<int> TableEditor::focus_gained() {
    frozen_ = mode_ == EntryMode::par_cellule ? 2 : 0;
    if (table_.analysis_count() <= 1 || remembered_first_visible_ < 0) return std::nullopt;
    column_ = remembered_column_;
    row_ = std::min(remembered_row_, table_.analysis_count());
    return remembered_first_visible_;
}

}  // namespace quelvane
