/*
 * Each column is a vector of Cell handles into text blocks that allocate hands out by moving a
 * pointer forward. A text is written over its cell's bytes while it fits their capacity, else it
 * gets fresh bytes; old bytes are given back only by clear or by dropping the grid. Row operations
 * move handles, never texts, which is why views survive them. Any change that may touch row 0 sets
 * headings_dirty_, and find_column rebuilds the heading index on its next call.
 */
#include "workspace/grid.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "workspace/cell_text.h"

namespace quelvane {

namespace {
// Blocks start small (a style grid holds a few hundred bytes) and double up to this size, so
// that a table of 10 500 analyses lives in a few dozen blocks.
constexpr std::size_t first_block_size = 512;
constexpr std::size_t largest_block_size = std::size_t{1} << 20;
}  // namespace

Grid::Grid(int columns, int rows) { resize(columns, rows); }

Grid::Grid(const Grid& other)
    : rows_(other.rows_), heading_index_(other.heading_index_), headings_dirty_(other.headings_dirty_) {
    // The copy starts with no columns, which copy_texts_from builds; the heading index is taken
    // over as is, since the headings are the same texts.
    copy_texts_from(other);
}

Grid& Grid::operator=(const Grid& other) {
    if (this != &other) {
        // Copy first, then move: if the copy throws, this grid is unchanged. Views of this grid's
        // old texts end, as its blocks are freed.
        Grid copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Grid::Grid(Grid&& other) noexcept
    : columns_(std::move(other.columns_)),
      rows_(std::exchange(other.rows_, 0)),
      blocks_(std::move(other.blocks_)),
      free_(std::exchange(other.free_, nullptr)),
      free_size_(std::exchange(other.free_size_, 0)),
      next_block_size_(std::exchange(other.next_block_size_, 0)),
      heading_index_(std::move(other.heading_index_)),
      headings_dirty_(std::exchange(other.headings_dirty_, true)) {
    // The other grid is left as an empty 0-by-0 grid.
    other.columns_.clear();
    other.blocks_.clear();
}

Grid& Grid::operator=(Grid&& other) noexcept {
    if (this != &other) {
        columns_ = std::move(other.columns_);
        rows_ = std::exchange(other.rows_, 0);
        blocks_ = std::move(other.blocks_);
        free_ = std::exchange(other.free_, nullptr);
        free_size_ = std::exchange(other.free_size_, 0);
        next_block_size_ = std::exchange(other.next_block_size_, 0);
        heading_index_ = std::move(other.heading_index_);
        headings_dirty_ = std::exchange(other.headings_dirty_, true);
        other.columns_.clear();
        other.blocks_.clear();
        other.heading_index_.clear();
    }
    return *this;
}

void Grid::copy_texts_from(const Grid& other) {
    // All live texts are summed first so that one allocate makes a single block: with free_size_
    // at 0, 3 000 bytes of text give a block of max(512, 3 000) = 3 000 bytes. Each copied cell's
    // capacity is its size, so a longer text written later takes new storage.
    std::size_t total = 0;
    for (const auto& column : other.columns_)
        for (const auto& cell : column) total += cell.size;
    columns_.reserve(other.columns_.size());
    char* out = total > 0 ? allocate(total) : nullptr;
    for (const auto& column : other.columns_) {
        auto& copy = columns_.emplace_back(column.size());
        for (std::size_t r = 0; r < column.size(); ++r) {
            const auto size = column[r].size;
            if (size == 0) continue;
            std::memcpy(out, column[r].data, size);
            copy[r] = Cell{out, size, size};
            out += size;
        }
    }
}

char* Grid::allocate(std::size_t size) {
    if (size > free_size_) {
        // When the last block lacks room, its remainder is left unused and a new block is made:
        // 512, 1 024, 2 048 ... bytes, then 1 MiB each; a longer text gets a block of exactly its
        // size. Blocks are never resized, so texts never move.
        next_block_size_ = std::clamp(next_block_size_ * 2, first_block_size, largest_block_size);
        const auto block_size = std::max(next_block_size_, size);
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(block_size));
        free_ = blocks_.back().get();
        free_size_ = block_size;
    }
    char* text = free_;
    free_ += size;
    free_size_ -= size;
    return text;
}

void Grid::resize(int columns, int rows) {
    columns = std::max(columns, 0);
    rows = std::max(rows, 0);
    columns_.resize(static_cast<std::size_t>(columns));
    for (auto& column : columns_) {
        // Grown a row at a time by set_cell while a table is read: let the rows double.
        if (static_cast<std::size_t>(rows) > column.capacity())
            column.reserve(std::max(static_cast<std::size_t>(rows), column.capacity() * 2));
        column.resize(static_cast<std::size_t>(rows));
    }
    rows_ = rows;
    headings_dirty_ = true;
}

void Grid::reserve_rows(int rows) {
    for (auto& column : columns_) column.reserve(static_cast<std::size_t>(std::max(rows, 0)));
}

void Grid::set_cell(int column, int row, std::string_view text) {
    if (column < 0 || row < 0 || column >= column_count()) return;
    // A row past the end grows every column through resize, whose capacity doubling spares a table
    // read row by row from copying its cells at each new row.
    if (row >= rows_) resize(column_count(), row + 1);
    auto& cell = columns_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
    if (row == 0) headings_dirty_ = true;
    if (text.size() <= cell.capacity) {
        // In place: the text may be this very cell's, or part of it.
        if (!text.empty()) std::memmove(cell.data, text.data(), text.size());
        // The capacity is kept: "12.5" shortened to "3" keeps capacity 4, so a later "7.25" is
        // written in place again, while "100.5" takes five new bytes.
        cell.size = static_cast<std::uint32_t>(text.size());
        return;
    }
    // The old storage stays where it is until the grid is cleared or copied: a view of it, or
    // the text itself, may still be read.
    char* storage = allocate(text.size());
    std::memcpy(storage, text.data(), text.size());
    cell = Cell{storage, static_cast<std::uint32_t>(text.size()), static_cast<std::uint32_t>(text.size())};
}

void Grid::rebuild_headings() const {
    heading_index_.clear();
    for (int c = 0; c < column_count(); ++c) {
        const auto heading = trim_blanks(cell(c, 0));
        // insert_or_assign lets a later column replace an earlier one with the same heading:
        // headings "pH", " Ca ", "pH" give pH -> 2 and Ca -> 1.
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

void Grid::append_column(std::string_view heading) {
    // A grid without rows gets one, so that the new column has a row 0 for its heading.
    columns_.emplace_back(static_cast<std::size_t>(std::max(rows_, 1)));
    if (rows_ < 1) resize(column_count(), 1);
    set_cell(column_count() - 1, 0, heading);
    headings_dirty_ = true;
}

void Grid::insert_rows(int row, int count) {
    if (count <= 0) return;
    // A start past the end inserts after the last row.
    row = std::clamp(row, 0, rows_);
    for (auto& column : columns_) column.insert(column.begin() + row, static_cast<std::size_t>(count), Cell{});
    rows_ += count;
    if (row == 0) headings_dirty_ = true;
}

void Grid::erase_rows(int row, int count) {
    if (row < 0 || row >= rows_ || count <= 0) return;
    // Only the rows up to the last are erased; their texts stay in the blocks until the grid is
    // cleared.
    count = std::min(count, rows_ - row);
    for (auto& column : columns_) column.erase(column.begin() + row, column.begin() + row + count);
    rows_ -= count;
    if (row == 0) headings_dirty_ = true;
}

void Grid::reorder_rows(int first, const std::vector<int>& from) {
    // Each column's handles are all read into moved before any is written, since from may name
    // rows of the target range: first 1 with from {2, 1} swaps rows 1 and 2.
    std::vector<Cell> moved(from.size());
    for (auto& column : columns_) {
        for (std::size_t i = 0; i < from.size(); ++i) moved[i] = column[static_cast<std::size_t>(from[i])];
        std::copy(moved.begin(), moved.end(), column.begin() + first);
    }
    if (first == 0) headings_dirty_ = true;
}

void Grid::clear() {
    // Cells are emptied before the blocks are freed, so no handle points into freed memory;
    // next_block_size_ at 0 makes the next block 512 bytes again.
    for (auto& column : columns_) std::fill(column.begin(), column.end(), Cell{});
    blocks_.clear();
    free_ = nullptr;
    free_size_ = 0;
    next_block_size_ = 0;
    headings_dirty_ = true;
}

std::vector<std::string> Grid::column(int index) const {
    // Unlike cell(), the index is not checked: it must name an existing column.
    const auto& cells = columns_[static_cast<std::size_t>(index)];
    std::vector<std::string> texts;
    texts.reserve(cells.size());
    for (const auto& cell : cells) texts.emplace_back(cell.view());
    return texts;
}

}  // namespace quelvane
