/*
 * Helpers shared by the export and statistics commands. load_input_file reads one input through an
 * AnalysisSession and succeeds only when exactly that one file was read. choose_columns turns a
 * comma-separated heading list or a column-list file into table column indexes. The value-kind map
 * feeds the option choices by name.
 */
#include "cli/column_arguments.h"

#include <iostream>
#include <sstream>

#include "cli/analysis_input.h"
#include "statistics/column_list_file.h"
#include "workspace/analysis_table.h"

namespace quelvane::cli {

bool load_input_file(AnalysisSession& session, const std::string& input, const char* command) {
    // Plain .txt/.tsv tables are read as they stand here; any other format is imported.
    if (session.load({input}, ImportOptions{}, true) == 1) return true;
    std::cerr << command << ": " << input << " could not be read; nothing written\n";
    return false;
}

const std::map<std::string, int>& value_kind_names() {
    // std::map keeps its keys sorted, so value_kind_choices lists them as: activity, fc, gamma,
    // meq, mg, mg-meq, mmol.
    static const std::map<std::string, int> names = {{"mg", 1}, {"meq", 2},    {"gamma", 3}, {"activity", 4},
                                                     {"fc", 5}, {"mg-meq", 6}, {"mmol", 7}};
    return names;
}

std::vector<std::string> value_kind_choices() {
    std::vector<std::string> choices;
    for (const auto& [name, kind] : value_kind_names()) choices.push_back(name);
    return choices;
}

std::optional<ChosenColumns> choose_columns(const AnalysisTable& table, const std::string& headings,
                                            const std::string& list_file, const char* command) {
    ChosenColumns chosen;
    // When a list file is given, it wins and `headings` is ignored. value_kind is then taken from
    // the list.
    if (!list_file.empty()) {
        const auto read = read_column_list(list_file);
        if (!read.list) {
            std::cerr << command << ": " << read.error << '\n';
            return std::nullopt;
        }
        chosen.columns = listed_columns(*read.list, table);
        chosen.value_kind = read.list->value_kind;
        return chosen;
    }
    std::stringstream stream(headings);
    // Headings are not trimmed, so "Ca, Mg" looks up " Mg". The first unknown heading stops
    // everything. An empty string gives no columns, with no error.
    for (std::string heading; std::getline(stream, heading, ',');) {
        const int c = table.column_of(heading);
        if (c < 0) {
            std::cerr << command << ": no column \"" << heading << "\"\n";
            return std::nullopt;
        }
        chosen.columns.push_back(c);
    }
    return chosen;
}

}  // namespace quelvane::cli
