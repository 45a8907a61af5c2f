#pragma once
// The linear correlation matrix of the table's columns from "TDS" to the last one, over the rows
// flagged "Stat" whose ionic balance is within a limit (and, when one is given, of one group).
// On the diagonal of the major-ion block it shows the mean composition instead of 1.

#include <string>
#include <vector>

#include "workspace/grid.h"

namespace quelvane {

class AnalysisTable;
class SpeciesTable;

struct CorrelationSettings {
    double minimum = 0.0;       // |value| below it shows "_"; 2 or more only hides, no computation
    double balance_max = 100;   // |Balance| at most this, in %
    std::string group;          // blank: every group
    bool r_squared = false;
    bool triangular = false;    // the lower triangle only
};

struct CorrelationMatrix {
    // Square: row 0 and column 0 hold the headings "TDS" ... last column, the corner is empty.
    Grid cells;
    int rows_taken = 0;  // rows used by the first pair computed
    int stat_rows = 0;   // rows flagged "Stat"
    int analyses = 0;
};

// The statistic of one pair of table columns over the rows the settings take.
struct PairStatistic {
    double value = 0;  // r, or R²
    double mean_x = 0;
    int rows = 0;
};

class CorrelationData {
public:
    CorrelationData(const AnalysisTable& table, const CorrelationSettings& settings);
    // Columns by their index from "TDS" (0 = "TDS").
    PairStatistic pair(int a, int b) const;
    int column_count() const { return static_cast<int>(values_.size()); }
    int stat_rows() const { return stat_rows_; }

private:
    // Per column, the taken rows' values (0 where absent) and presence.
    std::vector<std::vector<double>> values_;
    std::vector<std::vector<unsigned char>> present_;
    std::vector<int> counts_;  // values present per column
    bool r_squared_;
    int stat_rows_ = 0;
};

CorrelationMatrix correlation_matrix(const AnalysisTable& table, const SpeciesTable& species,
                                     const CorrelationSettings& settings);

// With a minimum of 2 or more nothing is computed: every numeric cell below it becomes "_".
void hide_small_values(Grid& matrix, double minimum, bool triangular);

// The copy of the matrix: everything, or only the columns (and rows) marked "x" in row 1.
std::vector<std::string> correlation_copy_lines(const Grid& matrix);

// The matrix as plain tab-separated text, cells trimmed.
std::vector<std::string> correlation_table_lines(const Grid& matrix);

}  // namespace quelvane
