#pragma once
// Group summaries and extraction: per chosen column the minimum and maximum, or the mean and the
// standard deviation, over every analysis or group by group; and one column's values set side by
// side, one output column per group that has a legend.

#include <optional>
#include <string>
#include <vector>

namespace quelvane {

class AnalysisTable;
class Grid;

inline constexpr std::string_view summary_file_name = "extrait.txt";
inline constexpr std::string_view extraction_file_name = "extrait2.txt";

enum class SummaryStatistic { min_max, mean_sd };

struct SummaryPrecision {
    bool on = true;  // numbers with `digits` significant digits and `decimals` decimals, else general
    int digits = 5;
    int decimals = 2;
};

struct ColumnStatistic {
    int n = 0;
    double mean = 0, sd = 0, min = 0, max = 0;
};

// Over the given table rows: field 1 of each cell with its blanks removed; empty cells and texts
// that are no number are left out.
ColumnStatistic column_statistic(const AnalysisTable& table, int column, const std::vector<int>& rows);
// "a\t-\tb": min and max, or mean and standard deviation; "_\t-\t_" without any value.
std::string statistic_cells(const ColumnStatistic& s, SummaryStatistic statistic, const SummaryPrecision& precision);

std::vector<std::string> summary_all_samples(const AnalysisTable& table, const std::vector<int>& columns,
                                             SummaryStatistic statistic, const SummaryPrecision& precision,
                                             const std::string& file_name);
std::vector<std::string> summary_per_group(const AnalysisTable& table, const Grid& group_table,
                                           const std::vector<int>& columns, SummaryStatistic statistic,
                                           const SummaryPrecision& precision, const std::string& file_name);

// Value kinds 6 (mg/L and meq/L) and 7 (mmol/L) are not fields of a cell: no extraction by them.
bool extraction_value_kind_supported(int value_kind);

// One column per group with a legend; nothing when no group has one.
std::optional<std::vector<std::string>> extract_by_group(const AnalysisTable& table, const Grid& group_table,
                                                         int column, int value_kind,
                                                         const SummaryPrecision& precision);

// The columns offered for the extraction: "n", "TDS", "Libellé", then "T°C" to the last column.
std::vector<std::string> extraction_column_choices(const AnalysisTable& table);
// The choice taken when none is made: the seventh ("c25Lab" with the standard columns).
inline constexpr int default_extraction_choice = 6;

}  // namespace quelvane
