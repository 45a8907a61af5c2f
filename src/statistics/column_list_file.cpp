/*
 * Saves and reads back column lists. of_table builds the heading row and the mark row from a
 * table. column_list_lines writes three count lines followed by one comma-text line per row, and
 * read_column_list_lines parses that layout, checking the counts before it sizes anything. The
 * path functions wrap these with the text-file helpers and add the file name to errors.
 * listed_columns maps the marked headings back to the columns of a table.
 */
#include "statistics/column_list_file.h"

#include <algorithm>
#include <charconv>

#include "chemistry/comma_text.h"
#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"
#include "workspace/text_file.h"

namespace quelvane {

namespace {

// Far beyond any table, small enough that a damaged count cannot ask for gigabytes.
constexpr int max_list_columns = 100000;
constexpr int max_list_rows = 1000;

// The whole trimmed line must be one integer: an empty line, "12a" or a value too large for int
// gives nullopt.
std::optional<int> integer_line(std::string_view line) {
    const auto text = trim(line);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

bool is_mark(std::string_view cell) { return trim(cell) == "x"; }

ColumnList ColumnList::of_table(const AnalysisTable& table, const std::vector<int>& chosen, int value_kind) {
    ColumnList list;
    // A kind outside 1..7 is pulled to the nearest end, so 9 is stored as 7 and 0 as 1.
    list.value_kind = std::clamp(value_kind, first_value_kind, last_value_kind);
    list.rows.assign(2, std::vector<std::string>(static_cast<std::size_t>(table.column_count())));
    for (int c = 0; c < table.column_count(); ++c) list.rows[0][static_cast<std::size_t>(c)] = table.cell(c, 0);
    for (int c : chosen) {
        // Chosen indexes outside the table are ignored, so the mark row only holds "x" or empty
        // cells.
        if (c >= 0 && c < table.column_count()) list.rows[1][static_cast<std::size_t>(c)] = "x";
    }
    return list;
}

int ColumnList::column_count() const {
    std::size_t count = 0;
    // Rows may differ in length once edited, so the count is the longest row.
    for (const auto& row : rows) count = std::max(count, row.size());
    return static_cast<int>(count);
}

std::vector<std::string> ColumnList::marked_headings() const {
    std::vector<std::string> marked;
    if (rows.size() < 2) return marked;
    // Stops at the shorter of the two rows, so a mark with no heading above it is dropped.
    for (std::size_t c = 0; c < rows[1].size() && c < rows[0].size(); ++c) {
        if (is_mark(rows[1][c])) marked.push_back(rows[0][c]);
    }
    return marked;
}

std::vector<std::string> column_list_lines(const ColumnList& list) {
    const int columns = list.column_count();
    std::vector<std::string> lines{std::to_string(list.value_kind), std::to_string(columns),
                                   std::to_string(list.rows.size())};
    for (const auto& row : list.rows) {
        auto cells = row;
        // Short rows are padded with empty cells so that every line holds the announced column
        // count.
        cells.resize(static_cast<std::size_t>(columns));
        // Marks are written as a bare "x", whatever blanks the grid shows around them.
        for (auto& cell : cells) {
            if (is_mark(cell)) cell = "x";
        }
        lines.push_back(comma_text(cells));
    }
    return lines;
}

ColumnListReading read_column_list_lines(const std::vector<std::string>& lines) {
    if (lines.size() < 3) return {std::nullopt, "the list ends before its three count lines"};
    const auto kind = integer_line(lines[0]);
    const auto columns = integer_line(lines[1]);
    const auto rows = integer_line(lines[2]);
    if (!kind || !columns || !rows) return {std::nullopt, "the first three lines must be whole numbers"};
    // Checked before the resize below, which uses the count as a size.
    if (*columns < 0 || *columns > max_list_columns || *rows < 0 || *rows > max_list_rows)
        return {std::nullopt, "the column or row count is out of range"};
    // Lines after the announced rows are ignored.
    if (lines.size() < 3 + static_cast<std::size_t>(*rows))
        return {std::nullopt, "the list announces " + std::to_string(*rows) + " rows but holds " +
                                  std::to_string(lines.size() - 3)};
    ColumnList list;
    list.value_kind = std::clamp(*kind, first_value_kind, last_value_kind);
    for (int r = 0; r < *rows; ++r) {
        auto cells = split_comma_text(lines[3 + static_cast<std::size_t>(r)]);
        // Each row is cut or padded to the announced column count, whatever the line held.
        cells.resize(static_cast<std::size_t>(*columns));
        list.rows.push_back(std::move(cells));
    }
    return {std::move(list), {}};
}

bool write_column_list(const std::filesystem::path& path, const ColumnList& list) {
    return write_text_lines(path, column_list_lines(list));
}

ColumnListReading read_column_list(const std::filesystem::path& path) {
    const auto lines = read_text_lines(path);
    if (!lines) return {std::nullopt, "cannot read " + path.string()};
    auto reading = read_column_list_lines(*lines);
    // Only parse errors get the file name; a failed read already names the whole path.
    if (!reading.list) reading.error = path.filename().string() + ": " + reading.error;
    return reading;
}

std::vector<int> listed_columns(const ColumnList& list, const AnalysisTable& table) {
    std::vector<int> columns;
    for (const auto& heading : list.marked_headings()) {
        const int c = table.column_of(heading);
        // Headings that column_of cannot find are dropped; the sort and unique below put the rest
        // in table order and keep a repeated heading only once.
        if (c >= 0) columns.push_back(c);
    }
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    return columns;
}

}  // namespace quelvane
