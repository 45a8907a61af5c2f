/*
 * Holds sheets read whole, each cell a number into one shared store of text bytes, and answers the
 * Workbook queries from the sheet chosen by select_sheet. Readers call keep_text to store a text,
 * then put, put_rows and note_formula to place it. grow, note_formula and within_text_budget
 * charge memory against the cell and text budgets and fail with the reason once one is passed.
 * set_sheet_cell changes the cell in memory at once and queues the edit by sheet. save hands the
 * queue to write_edits and clears it only when that succeeds.
 */
#include "exchange/loaded_workbook.h"

#include <algorithm>

namespace quelvane {

std::vector<std::string> LoadedWorkbook::sheet_names() const {
    std::vector<std::string> names;
    for (const auto& sheet : sheets_) names.push_back(sheet.name);
    return names;
}

// Callers number sheets from 1 while current_ counts from 0; a number out of range leaves the
// selection unchanged.
bool LoadedWorkbook::select_sheet(int n) {
    if (n < 1 || n > static_cast<int>(sheets_.size())) return false;
    current_ = n - 1;
    return true;
}

// Rows and cells are kept only up to the last one stored, so anything past them reads as empty.
std::string LoadedWorkbook::sheet_cell(int row, int column) const {
    if (sheets_.empty() || row < 1 || column < 1) return {};
    const auto& rows = sheets_[static_cast<std::size_t>(current_)].rows;
    if (row > static_cast<int>(rows.size())) return {};
    const auto& cells = rows[static_cast<std::size_t>(row - 1)];
    if (column > static_cast<int>(cells.size())) return {};
    return std::string(text_of(cells[static_cast<std::size_t>(column - 1)]));
}

int LoadedWorkbook::used_rows() const {
    return sheets_.empty() ? 0 : static_cast<int>(sheets_[static_cast<std::size_t>(current_)].rows.size());
}

int LoadedWorkbook::used_columns() const {
    return sheets_.empty() ? 0 : sheets_[static_cast<std::size_t>(current_)].columns;
}

bool LoadedWorkbook::rows_cut() const { return !sheets_.empty() && sheets_[static_cast<std::size_t>(current_)].rows_cut; }

bool LoadedWorkbook::is_formula(int row, int column) const {
    return !sheets_.empty() && sheets_[static_cast<std::size_t>(current_)].formulas.contains({row, column});
}

// For example, "1.5e-3" and ".5" pass, while ".", "1e" and "12 " fail, because every character
// must be used.
bool is_plain_number(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    std::size_t digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') ++digits;
        else if (text[i] == '.' && !point) point = true;
        else break;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        const std::size_t exponent_start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        if (i == exponent_start) return false;
    }
    return i == text.size();
}

bool LoadedWorkbook::set_sheet_cell(int row, int column, std::string_view text) {
    if (!writable() || sheets_.empty() || row < 1 || column < 1) return false;
    // put can fail only on a passed budget; its reason is dropped, the edit is refused and nothing
    // is queued.
    std::string ignored;
    if (!put(sheets_[static_cast<std::size_t>(current_)], row, column, keep_text(text), ignored)) return false;
    edits_[current_][{row, column}] = std::string(text);
    return true;
}

bool LoadedWorkbook::save(std::string& error) {
    // With nothing edited, saving succeeds even for a format that cannot be written.
    if (edits_.empty()) return true;
    if (!writable()) {
        error = "this workbook format cannot be written";
        return false;
    }
    if (!write_edits(edits_, error)) return false;
    edits_.clear();
    return true;
}

LoadedWorkbook::TextId LoadedWorkbook::keep_text(std::string_view text) {
    // Only the text stored last is compared, so equal neighbours share one number and non-adjacent
    // repeats are stored again. On an empty store this compares with text 0, which reads as empty
    // and never equals a non-empty text.
    if (text.empty()) return 0;
    // A run of equal cells (a filled-down column) keeps one copy.
    if (text_of(static_cast<TextId>(text_ends_.size() - 1)) == text) return static_cast<TextId>(text_ends_.size() - 1);
    text_bytes_.append(text);
    text_ends_.push_back(static_cast<std::uint32_t>(text_bytes_.size()));
    return static_cast<TextId>(text_ends_.size() - 1);
}

std::string_view LoadedWorkbook::text_of(TextId id) const {
    // Id 0 and numbers never issued give the empty view. After storing "Ca" then "Mg", text_ends_
    // is {0, 2, 4} and text 2 is the two bytes from offset 2.
    if (id == 0 || id >= text_ends_.size()) return {};
    return std::string_view(text_bytes_).substr(text_ends_[id - 1], text_ends_[id] - text_ends_[id - 1]);
}

bool LoadedWorkbook::within_text_budget(std::string& error) const {
    // The text bytes and four bytes for each end offset count against the budget; the MB figure in
    // the message is the budget shifted right by 20.
    if (text_bytes_.size() + text_ends_.size() * sizeof(std::uint32_t) <= workbook_text_budget) return true;
    error = "more text than can be read (over " + std::to_string(workbook_text_budget >> 20) + " MB)";
    return false;
}

// Widens the sheet to at least `row` rows and that row to at least `columns` cells, charging each
// new row vector and four bytes per new cell. The charge is never taken back, so once the budget
// is passed every later call fails too.
bool LoadedWorkbook::grow(SheetTexts& sheet, std::size_t row, std::size_t columns, std::string& error) {
    if (sheet.rows.size() < row) {
        cell_bytes_ += (row - sheet.rows.size()) * sizeof(sheet.rows.front());
        sheet.rows.resize(row);
    }
    auto& cells = sheet.rows[row - 1];
    if (cells.size() < columns) {
        cell_bytes_ += (columns - cells.size()) * sizeof(TextId);
        cells.resize(columns);
        sheet.columns = std::max(sheet.columns, static_cast<int>(columns));
    }
    if (cell_bytes_ <= workbook_cell_budget) return true;
    error = "more cells than can be read (over " + std::to_string(workbook_cell_budget >> 20) + " MB)";
    return false;
}

bool LoadedWorkbook::note_formula(SheetTexts& sheet, long long row, long long column, std::string& error) {
    // Cells outside the kept area are passed over without error; a cell noted before costs nothing
    // more.
    if (row < 1 || column < 1 || row > kept_sheet_rows || column > kept_sheet_columns) return true;
    if (!sheet.formulas.emplace(static_cast<int>(row), static_cast<int>(column)).second) return true;
    // A node of the set: the pair and the tree's links.
    cell_bytes_ += sizeof(std::pair<int, int>) + 4 * sizeof(void*);
    if (cell_bytes_ <= workbook_cell_budget) return true;
    error = "more cells than can be read (over " + std::to_string(workbook_cell_budget >> 20) + " MB)";
    return false;
}

bool LoadedWorkbook::put(SheetTexts& sheet, long long row, long long column, TextId text, std::string& error) {
    if (row < 1 || column < 1 || column > kept_sheet_columns) return true;
    // Only a non-empty text past the kept rows marks the sheet cut; empty trailing rows leave it
    // as it is.
    if (row > kept_sheet_rows) {
        sheet.rows_cut = sheet.rows_cut || text != 0;
        return true;
    }
    const auto r = static_cast<std::size_t>(row);
    const auto c = static_cast<std::size_t>(column);
    // An empty text in a cell the sheet does not reach yet is dropped without growing, so trailing
    // empty cells cost no memory.
    if (text == 0 && (sheet.rows.size() < r || sheet.rows[r - 1].size() < c)) return true;
    if (!grow(sheet, r, c, error)) return false;
    sheet.rows[r - 1][c - 1] = text;
    return within_text_budget(error);
}

bool LoadedWorkbook::put_rows(SheetTexts& sheet, long long row, long long count, const std::vector<TextId>& cells,
                              std::string& error) {
    // Trailing empty cells are dropped first, so an empty row returns at once however many times
    // it is repeated.
    auto last = cells.size();
    while (last > 0 && cells[last - 1] == 0) --last;
    if (last == 0 || row < 1 || count < 1) return true;
    last = std::min<std::size_t>(last, kept_sheet_columns);
    // For example, row 65530 repeated 10 times keeps 7 rows (65530 to 65536) and marks the sheet
    // cut. For a row past 65536 the room is negative, so count becomes 0.
    if (count > kept_sheet_rows - row + 1) {  // also true for every row past the kept ones
        sheet.rows_cut = true;
        count = std::max<long long>(0, kept_sheet_rows - row + 1);
    }
    for (long long k = 0; k < count; ++k) {
        const auto r = static_cast<std::size_t>(row + k);
        if (!grow(sheet, r, last, error)) return false;
        auto& target = sheet.rows[r - 1];
        for (std::size_t c = 0; c < last; ++c) {
            // Empty cells of the repeated row leave whatever the target row already holds.
            if (cells[c] != 0) target[c] = cells[c];
        }
    }
    return within_text_budget(error);
}

}  // namespace quelvane
