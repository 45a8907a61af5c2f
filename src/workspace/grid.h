#pragma once
// A rectangular grid of text cells whose row 0 holds the column headings: the analysis table,
// the group table, the constants table and the style grids of the diagram windows are all grids.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quelvane {

class Grid {
public:
    Grid() = default;
    Grid(int columns, int rows);

    int column_count() const { return static_cast<int>(columns_.size()); }
    int row_count() const { return rows_; }
    // Keeps the cells that still fit; new cells are empty.
    void resize(int columns, int rows);

    // Reading outside the grid (column -1 included) gives an empty text.
    const std::string& cell(int column, int row) const;
    // Writing outside the columns is ignored; a row beyond the last one grows the grid.
    void set_cell(int column, int row, std::string text);

    // Index of the rightmost column whose trimmed heading equals the trimmed key, or -1.
    // Case-sensitive; an empty key gives -1.
    int find_column(std::string_view key) const;

    void append_column(std::string heading);
    void insert_rows(int row, int count);
    void erase_rows(int row, int count);
    void clear();  // every cell emptied, the size kept

    // All cells of one column, row 0 first.
    const std::vector<std::string>& column(int index) const { return columns_[index]; }

private:
    struct TransparentHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    void rebuild_headings() const;

    std::vector<std::vector<std::string>> columns_;
    int rows_ = 0;
    // Trimmed heading -> rightmost column; rebuilt on the first lookup after row 0 changed.
    mutable std::unordered_map<std::string, int, TransparentHash, std::equal_to<>> heading_index_;
    mutable bool headings_dirty_ = true;
};

// The lookup every window uses on its own grids.
inline int find_column(const Grid& grid, std::string_view key) { return grid.find_column(key); }

}  // namespace quelvane
