#pragma once
// What is taken from PHREEQC's output: a summary of each solution (its composition and
// description, then its saturation indices) and the table of the saturation indices of chosen
// minerals, one row per solution.

#include <string>
#include <string_view>
#include <vector>

namespace quelvane {

inline constexpr std::string_view phreeqc_output_file = "out.pqo";
inline constexpr std::string_view phreeqc_summary_file = "resume.pq";
inline constexpr std::string_view phreeqc_indices_table_file = "indices.txt";

// The minerals whose indices are taken when "phreeqc_indices.txt" is missing.
const std::vector<std::string>& default_phreeqc_minerals();

// The summary of an output: for each solution, from its "Initial solution" line to its
// "Distribution of species", then from "Saturation indices" to the next solution, with separator
// lines between solutions and the solution's label in front of the "------" lines. It ends at the
// end of the output or before "Beginning of batch-reaction calculations".
std::vector<std::string> phreeqc_summary(const std::vector<std::string>& output);

// The lines of the output that report an error ("ERROR..."), as PHREEQC wrote them.
std::vector<std::string> phreeqc_errors(const std::vector<std::string>& output);

// The saturation-index table: row 0 the headings (`first_heading`, then the minerals), then one
// row per solution: its label, then each mineral's index as printed (empty when PHREEQC printed
// none). A mineral's line is the one whose first word is its name, within the solution's
// saturation indices.
struct PhreeqcIndices {
    std::vector<std::vector<std::string>> rows;
    // The number of each solution row (0 for the heading row), from "Initial solution N.".
    std::vector<int> solutions;
};
PhreeqcIndices phreeqc_indices(const std::vector<std::string>& summary, const std::vector<std::string>& minerals,
                               std::string first_heading);

// The table as text lines: every cell followed by a tab.
std::vector<std::string> phreeqc_indices_lines(const PhreeqcIndices& indices);

}  // namespace quelvane
