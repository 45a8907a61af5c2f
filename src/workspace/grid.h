#pragma once
// A rectangular grid of text cells whose row 0 holds the column headings: the analysis table,
// the group table, the constants table and the style grids of the diagram windows are all grids.
//
// The grid owns its texts in a few large blocks that never move; a cell is a small handle into
// them (an empty cell holds no storage). A table of 10 500 analyses has 1.2 million cells:
// keeping them as separate strings spent more time allocating, copying and freeing them than
// computing them.
//
// When a view returned by cell() stays valid: until that same cell is set again (a text that
// fits is written over the old one in place), or the grid is cleared, assigned to or destroyed.
// Setting other cells, resize, insert_rows, erase_rows and append_column leave it valid, so a
// loop may read one cell while it writes others. Moving a grid keeps its blocks: views follow.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quelvane {

class Grid {
public:
    Grid() = default;
    Grid(int columns, int rows);
    // A copy holds only the live texts, in one block.
    Grid(const Grid& other);
    Grid& operator=(const Grid& other);
    Grid(Grid&& other) noexcept;
    Grid& operator=(Grid&& other) noexcept;
    ~Grid() = default;

    int column_count() const { return static_cast<int>(columns_.size()); }
    int row_count() const { return rows_; }
    // Keeps the cells that still fit; new cells are empty.
    void resize(int columns, int rows);
    // Room for this many rows in every column, so that filling them row by row moves nothing.
    void reserve_rows(int rows);

    // Reading outside the grid (column -1 included) gives an empty text.
    std::string_view cell(int column, int row) const {
        if (column < 0 || row < 0 || column >= column_count() || row >= rows_) return {};
        return columns_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)].view();
    }
    // The text is copied. Writing outside the columns is ignored; a row beyond the last one
    // grows the grid. The text may be a view of another cell of this grid, or of this one.
    void set_cell(int column, int row, std::string_view text);

    // Index of the rightmost column whose trimmed heading equals the trimmed key, or -1.
    // Case-sensitive; an empty key gives -1.
    int find_column(std::string_view key) const;

    void append_column(std::string_view heading);
    void insert_rows(int row, int count);
    void erase_rows(int row, int count);
    // Row first + i takes what row from[i] held, for every i: the rows are moved, not their texts.
    // `from` names each row of first .. first + from.size() - 1 once.
    void reorder_rows(int first, const std::vector<int>& from);
    void clear();  // every cell emptied, the size kept; the texts' storage is given back

    // The texts of one column, row 0 first, copied.
    std::vector<std::string> column(int index) const;

private:
    // 16 bytes: where the text is, its length, and how long a text may be written over it.
    struct Cell {
        char* data = nullptr;
        std::uint32_t size = 0;
        std::uint32_t capacity = 0;
        std::string_view view() const { return {data, size}; }
    };
    struct TransparentHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    char* allocate(std::size_t size);
    void copy_texts_from(const Grid& other);
    void rebuild_headings() const;

    std::vector<std::vector<Cell>> columns_;
    int rows_ = 0;
    // The blocks the texts live in; only the last one takes new texts.
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* free_ = nullptr;
    std::size_t free_size_ = 0;
    std::size_t next_block_size_ = 0;
    // Trimmed heading -> rightmost column; rebuilt on the first lookup after row 0 changed.
    mutable std::unordered_map<std::string, int, TransparentHash, std::equal_to<>> heading_index_;
    mutable bool headings_dirty_ = true;
};

// The lookup every window uses on its own grids.
inline int find_column(const Grid& grid, std::string_view key) { return grid.find_column(key); }

}  // namespace quelvane
