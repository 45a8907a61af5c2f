#include "workspace/grid.h"

#include <algorithm>

#include "workspace/cell_text.h"

namespace quelvane {

namespace {
const std::string empty_text;
}

Grid::Grid(int columns, int rows) { resize(columns, rows); }

void Grid::resize(int columns, int rows) {
    columns = std::max(columns, 0);
    rows = std::max(rows, 0);
    columns_.resize(static_cast<std::size_t>(columns));
    for (auto& column : columns_) column.resize(static_cast<std::size_t>(rows));
    rows_ = rows;
    headings_dirty_ = true;
}

const std::string& Grid::cell(int column, int row) const {
    if (column < 0 || row < 0 || column >= column_count() || row >= rows_) return empty_text;
    return columns_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
}

void Grid::set_cell(int column, int row, std::string text) {
    if (column < 0 || row < 0 || column >= column_count()) return;
    if (row >= rows_) resize(column_count(), row + 1);
    columns_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = std::move(text);
    if (row == 0) headings_dirty_ = true;
}

void Grid::rebuild_headings() const {
    heading_index_.clear();
    for (int c = 0; c < column_count(); ++c) {
        const auto heading = trim_blanks(cell(c, 0));
        if (!heading.empty()) heading_index_.insert_or_assign(std::string(heading), c);
    }
    headings_dirty_ = false;
}

int Grid::find_column(std::string_view key) const {
    key = trim_blanks(key);
    if (key.empty()) return -1;
    if (headings_dirty_) rebuild_headings();
    const auto it = heading_index_.find(key);
    return it == heading_index_.end() ? -1 : it->second;
}

void Grid::append_column(std::string heading) {
    columns_.emplace_back(static_cast<std::size_t>(std::max(rows_, 1)));
    if (rows_ < 1) resize(column_count(), 1);
    columns_.back()[0] = std::move(heading);
    headings_dirty_ = true;
}

void Grid::insert_rows(int row, int count) {
    if (count <= 0) return;
    row = std::clamp(row, 0, rows_);
    for (auto& column : columns_) column.insert(column.begin() + row, static_cast<std::size_t>(count), std::string());
    rows_ += count;
    if (row == 0) headings_dirty_ = true;
}

void Grid::erase_rows(int row, int count) {
    if (row < 0 || row >= rows_ || count <= 0) return;
    count = std::min(count, rows_ - row);
    for (auto& column : columns_) column.erase(column.begin() + row, column.begin() + row + count);
    rows_ -= count;
    if (row == 0) headings_dirty_ = true;
}

void Grid::clear() {
    for (auto& column : columns_) std::fill(column.begin(), column.end(), std::string());
    headings_dirty_ = true;
}

}  // namespace quelvane
