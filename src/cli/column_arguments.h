#pragma once
// What the export and statistics commands share: reading one input, choosing columns by heading
// or by a column list (.dls), and the names of the ion value kinds.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quelvane {
class AnalysisTable;
}

namespace quelvane::cli {

class AnalysisSession;

// Reads the input (with the calculation pass); false, said on standard error, when it cannot.
bool load_input_file(AnalysisSession& session, const std::string& input, const char* command);

// The ion value kinds by name: mg 1, meq 2, gamma 3, activity 4, fc 5, mg-meq 6, mmol 7.
const std::map<std::string, int>& value_kind_names();
std::vector<std::string> value_kind_choices();

struct ChosenColumns {
    std::vector<int> columns;  // table columns
    int value_kind = 0;        // from the list file; 0 without one
};
// Headings separated by commas, or the marked columns of a list file; nothing (said on standard
// error) when a heading is missing or the list cannot be read.
std::optional<ChosenColumns> choose_columns(const AnalysisTable& table, const std::string& headings,
                                            const std::string& list_file, const char* command);

}  // namespace quelvane::cli
