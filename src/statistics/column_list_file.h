#pragma once
// Column lists (".dls" files): the column-selection grid of the export panel saved as text, so a
// choice of columns can be read back for the exports, for R and for the clustering. Line 1 holds
// the value kind (1..7, the ion-value choice of the export panel), line 2 the number of columns,
// line 3 the number of rows, then each grid row as comma text: row 0 the headings, row 1 "x" under
// every chosen column. A mark counts when its cell, trimmed, is "x".

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelvane {

class AnalysisTable;

// The fixed list of the clustering window, in the application directory.
inline constexpr std::string_view clustering_list_file_name = "liste-cochée-CHD.dls";

inline constexpr int first_value_kind = 1, last_value_kind = 7;

struct ColumnList {
    int value_kind = first_value_kind;
    // rows[0] the headings, rows[1] the marks; a file may carry further rows, kept as read.
    std::vector<std::vector<std::string>> rows;

    // The headings of a table with "x" under the columns chosen (by table column index).
    static ColumnList of_table(const AnalysisTable& table, const std::vector<int>& chosen, int value_kind);
    int column_count() const;
    // Headings marked "x" (trimmed), in list order.
    std::vector<std::string> marked_headings() const;
};

// Whether a selection cell holds the mark: "x" once trimmed (the grids show "  x").
bool is_mark(std::string_view cell);

std::vector<std::string> column_list_lines(const ColumnList& list);

struct ColumnListReading {
    std::optional<ColumnList> list;
    std::string error;  // why nothing was read, when `list` is empty
};
ColumnListReading read_column_list_lines(const std::vector<std::string>& lines);

bool write_column_list(const std::filesystem::path& path, const ColumnList& list);
ColumnListReading read_column_list(const std::filesystem::path& path);

// The table columns a list chooses: marked, and present in the table; in table order.
std::vector<int> listed_columns(const ColumnList& list, const AnalysisTable& table);

}  // namespace quelvane
