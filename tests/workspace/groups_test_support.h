/*
 * Test doubles and table helpers for the group tests. ScriptedFields replays queued answers in
 * order and records each field list it is asked for, and MemoryClipboard keeps the last text set.
 * table_of_names builds an AnalysisTable from a list of names, and column_cells reads one column
 * back over rows 1 to analysis_count.
 */
#pragma once
// Scripted ports and a small table for the group tests.

#include <deque>
#include <string>
#include <vector>

#include "fake_ports.h"
#include "workspace/analysis_table.h"
#include "workspace/groups_port.h"

namespace quelvane::testing {

struct ScriptedFields : FieldDialogs {
    EditAnswer ask_fields(std::string_view, std::string_view, const std::vector<EditField>& fields, std::string_view,
                          std::string_view) override {
        asked.push_back(fields);
        // An empty queue gives a default EditAnswer, so a test needs to queue only the answers it
        // checks.
        if (answers.empty()) return {};
        EditAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<EditAnswer> answers;
    std::vector<std::vector<EditField>> asked;
};

struct MemoryClipboard : Clipboard {
    void set_text(std::string_view text) override { content = text; }
    std::string text() override { return content; }
    std::string content;
};

// A table whose "Nom" column holds the given names, one sample each.
inline AnalysisTable table_of_names(const std::vector<std::string>& names) {
    AnalysisTable table;
    table.set_analysis_count(static_cast<int>(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Rows start at 1 and column 0 holds the row number, so names {"a","b"} fill rows 1 and 2
        // with "1" and "2".
        const int row = static_cast<int>(i) + 1;
        table.set_cell(0, row, std::to_string(row));
        table.set_cell(table.column_of("Nom"), row, names[i]);
    }
    return table;
}

inline std::vector<std::string> column_cells(const AnalysisTable& table, std::string_view heading) {
    std::vector<std::string> cells;
    for (int r = 1; r <= table.analysis_count(); ++r) cells.emplace_back(table.cell(table.column_of(heading), r));
    return cells;
}

}  // namespace quelvane::testing
