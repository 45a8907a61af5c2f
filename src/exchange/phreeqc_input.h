#pragma once
// The PHREEQC input file: the chosen rows of the analysis table as SOLUTION blocks, values in
// mg/L as the table holds them, keyword fields 14 characters wide.

#include <string>
#include <string_view>
#include <vector>

#include "workspace/analysis_table.h"

namespace quelvane {

inline constexpr std::string_view phreeqc_input_file = "in.pqi";
inline constexpr std::string_view phreeqc_elements_file = "phreeqc_elements.txt";
inline constexpr std::string_view phreeqc_indices_file = "phreeqc_indices.txt";

// The rows whose "Phreeq" cell is not blank, in row order.
std::vector<int> phreeqc_marked_rows(const AnalysisTable& table);

// A name list: one name a line, trimmed; empty lines and lines starting with "'" skipped.
std::vector<std::string> read_phreeqc_list(const std::vector<std::string>& lines);

// The text of a cell for the SOLUTION line: its first field, è é ê as e, à â as a, ç as c, then
// only the ASCII letters and digits.
std::string phreeqc_clean_text(std::string_view cell);

// eH in mV at T °C as pe, written as the shortest number text.
std::string pe_from_eh(double eh_mv, double temperature);

// What the user must be told about a row.
struct PhreeqcRowNote {
    enum Kind {
        empty_ph,         // left out: PHREEQC would take pH 7
        ph_zero,          // "0" is impossible: sent as 7
        number_replaced,  // "n" empty, repeated or not a whole number: another SOLUTION number
    };
    Kind kind;
    int row;
    std::string name;  // the cleaned "Nom"
    int solution = 0;  // number_replaced: the number used instead
};

struct PhreeqcInput {
    std::vector<std::string> lines;  // the file, one entry a line
    // The rows written, in order, and the SOLUTION number each one carries.
    std::vector<int> rows;
    std::vector<int> solutions;
    std::vector<PhreeqcRowNote> notes;
};

// Writes the rows as SOLUTION blocks. `extra_elements` are the names of "phreeqc_elements.txt"
// (sent when the table has such a column); `reference_temperature` stands for an empty "T°C".
// A row with an empty pH is left out (PHREEQC would take pH 7). The SOLUTION number is the
// row's "n" when that is a whole number not used before, otherwise the row number (or the next
// free number), with a warning.
PhreeqcInput write_phreeqc_input(const AnalysisTable& table, const std::vector<int>& rows,
                                 const std::vector<std::string>& extra_elements, std::string_view reference_temperature);

}  // namespace quelvane
