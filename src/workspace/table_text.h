#pragma once
// The analysis table as tab-separated text: a heading line, then one line per analysis. The
// Ryznar/Langelier column is one column whose heading and cells hold four tab-separated parts, and
// the "age3H" cells hold two: a line carries such a cell as all its parts (filled) or as one field
// (empty).

#include <filesystem>
#include <string>
#include <vector>

namespace quelvane {

class AnalysisTable;

// Fills the table from the lines (headings first): every heading is found, or created, with the
// create-missing-columns rule; the table's own columns keep their places. Blank lines are skipped.
// Returns an empty text on success, otherwise what is wrong (the table is then left as it was).
std::string read_table_text(const std::vector<std::string>& lines, AnalysisTable& table);

// The same from a file, which must end with a line end as every table this system writes does:
// a file cut in the middle of its last line is refused rather than read with a piece of a row.
// The table is left as it was on any error (which names the file).
std::string read_table_file(const std::filesystem::path& path, AnalysisTable& table);

// The heading line and rows 1..N, cells joined by tabs, written as a text file of the system
// (Windows-1252, CR LF); false when it fails.
bool write_table_text(const std::filesystem::path& path, const AnalysisTable& table);

// The data lines of such a table read field by field under its heading line, as an importer
// reads a laboratory's table: one field per tab-separated heading. A filled tritium age gives
// its first part, an empty Ryznar/Langelier cell its four empty parts, so that every later
// column stays under its heading. Lines under any other heading line are split on their tabs.
class TableTextFields {
public:
    explicit TableTextFields(const std::string& heading_line);
    std::vector<std::string> operator()(const std::string& line) const;

private:
    std::vector<std::string> headings_;  // the columns: the Ryznar/Langelier parts make one
    int ryznar_ = -1, age_ = -1;
};

}  // namespace quelvane
