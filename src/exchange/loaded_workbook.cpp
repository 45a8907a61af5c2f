#include "exchange/loaded_workbook.h"

#include <algorithm>

namespace quelvane {

void SheetTexts::set(int row, int column, std::string text) {
    if (row < 1 || column < 1) return;
    if (static_cast<int>(rows.size()) < row) rows.resize(static_cast<std::size_t>(row));
    auto& cells = rows[static_cast<std::size_t>(row - 1)];
    if (static_cast<int>(cells.size()) < column) cells.resize(static_cast<std::size_t>(column));
    cells[static_cast<std::size_t>(column - 1)] = std::move(text);
    columns = std::max(columns, column);
}

std::vector<std::string> LoadedWorkbook::sheet_names() const {
    std::vector<std::string> names;
    for (const auto& sheet : sheets_) names.push_back(sheet.name);
    return names;
}

bool LoadedWorkbook::select_sheet(int n) {
    if (n < 1 || n > static_cast<int>(sheets_.size())) return false;
    current_ = n - 1;
    return true;
}

std::string LoadedWorkbook::sheet_cell(int row, int column) const {
    if (sheets_.empty() || row < 1 || column < 1) return {};
    const auto& rows = sheets_[static_cast<std::size_t>(current_)].rows;
    if (row > static_cast<int>(rows.size())) return {};
    const auto& cells = rows[static_cast<std::size_t>(row - 1)];
    if (column > static_cast<int>(cells.size())) return {};
    return cells[static_cast<std::size_t>(column - 1)];
}

int LoadedWorkbook::used_rows() const {
    return sheets_.empty() ? 0 : static_cast<int>(sheets_[static_cast<std::size_t>(current_)].rows.size());
}

int LoadedWorkbook::used_columns() const {
    return sheets_.empty() ? 0 : sheets_[static_cast<std::size_t>(current_)].columns;
}

bool LoadedWorkbook::is_formula(int row, int column) const {
    return sheets_[static_cast<std::size_t>(current_)].formulas.contains({row, column});
}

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
    sheets_[static_cast<std::size_t>(current_)].set(row, column, std::string(text));
    edits_[current_][{row, column}] = std::string(text);
    return true;
}

bool LoadedWorkbook::save(std::string& error) {
    if (edits_.empty()) return true;
    if (!writable()) {
        error = "this workbook format cannot be written";
        return false;
    }
    if (!write_edits(edits_, error)) return false;
    edits_.clear();
    return true;
}

}  // namespace quelvane
