#pragma once
// A table with the standard columns filled from a few named columns: the headings once, then one
// row of cells per analysis (a heading the table lacks becomes an extra column).

#include <string>
#include <vector>

#include "workspace/analysis_table.h"

namespace quelvane {

inline AnalysisTable table_of(const std::vector<std::string>& headings,
                              const std::vector<std::vector<std::string>>& rows) {
    AnalysisTable table;
    table.set_create_missing_columns(true);
    std::vector<int> columns;
    for (const auto& heading : headings) columns.push_back(table.find_column(heading));
    table.set_create_missing_columns(false);
    table.set_analysis_count(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size() && c < columns.size(); ++c)
            table.set_cell(columns[c], static_cast<int>(r) + 1, rows[r][c]);
    }
    return table;
}

}  // namespace quelvane
