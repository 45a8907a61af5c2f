/*
 * Summarises table columns over groups of analyses. column_statistic reads the numeric cells of
 * one column over some rows and gives n, mean, min, max and standard deviation. statistic_cells
 * formats these as three tab-separated cells. summary_all_samples and summary_per_group build text
 * blocks for all rows or for each group, taking the groups from the "Groupe" column.
 * extract_by_group sets the values of one column side by side, one text column per named group.
 */
#include "statistics/group_summary.h"

#include <algorithm>
#include <cmath>

#include "statistics/cell_value.h"
#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"
#include "workspace/groups.h"

namespace quelvane {

namespace {

std::size_t characters(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The text followed by blanks up to width + 1 characters (none when it is already that long).
std::string padded(std::string text, std::size_t width) {
    const std::size_t length = characters(text);
    // "12" with width 5 gets 4 blanks, giving 6 characters in all.
    if (length <= width) text.append(width - length + 1, ' ');
    return text;
}

std::string number(double value, const SummaryPrecision& precision) {
    return precision.on ? fixed_text(precision.digits, precision.decimals, value) : number_text(value);
}

std::string headings_line(const AnalysisTable& table, const std::vector<int>& columns) {
    std::string line;
    // The first heading follows one tab and each later heading three tabs. Each one thus sits
    // above the first of its three statistic cells, as the value lines start with a tab too.
    for (std::size_t i = 0; i < columns.size(); ++i) line += (i ? "\t\t\t" : "\t") + std::string(table.cell(columns[i], 0));
    return line;
}

std::vector<int> rows_of_group(const AnalysisTable& table, int group) {
    const int groupe = table.column_of("Groupe");
    std::vector<int> rows;
    for (int r = 1; r <= table.analysis_count(); ++r) {
        // Without a "Groupe" column no row matches and the list is empty.
        if (groupe >= 0 && group_number(table.cell(groupe, r)) == group) rows.push_back(r);
    }
    return rows;
}

}  // namespace

ColumnStatistic column_statistic(const AnalysisTable& table, int column, const std::vector<int>& rows) {
    std::vector<double> values;
    for (int r : rows) {
        std::string text(first_field(table.cell(column, r)));
        // Blanks inside the first field are removed before the value is read.
        std::erase(text, ' ');
        const CellValue v = read_cell_value(text);
        if (v.is_numeric()) values.push_back(v.value);
    }
    ColumnStatistic s;
    s.n = static_cast<int>(values.size());
    // No numeric value: the other fields keep their defaults, and statistic_cells shows "_\t-\t_".
    if (s.n == 0) return s;
    double sum = 0;
    for (double x : values) sum += x;
    s.mean = sum / s.n;
    s.min = *std::min_element(values.begin(), values.end());
    s.max = *std::max_element(values.begin(), values.end());
    double squares = 0;
    for (double x : values) squares += (x - s.mean) * (x - s.mean);
    // Divides by n, not n − 1: for 2 and 4 the mean is 3 and the deviation is 1.
    s.sd = std::sqrt(squares / s.n);
    return s;
}

std::string statistic_cells(const ColumnStatistic& s, SummaryStatistic statistic, const SummaryPrecision& precision) {
    if (s.n == 0) return "_\t-\t_";
    if (statistic == SummaryStatistic::min_max) return number(s.min, precision) + "\t-\t" + number(s.max, precision);
    return number(s.mean, precision) + "\t-\t" + number(s.sd, precision);
}

std::vector<std::string> summary_all_samples(const AnalysisTable& table, const std::vector<int>& columns,
                                             SummaryStatistic statistic, const SummaryPrecision& precision,
                                             const std::string& file_name) {
    std::vector<int> rows;
    // Every analysis row is taken, whatever its group.
    for (int r = 1; r <= table.analysis_count(); ++r) rows.push_back(r);
    std::vector<std::string> lines;
    lines.push_back((statistic == SummaryStatistic::min_max ? "   MIN-MAX pour l'ensemble des échantillons de "
                                                            : "   Moyenne-écart type pour l'ensemble des échantillons de  ") +
                    file_name);
    lines.emplace_back();
    lines.push_back(std::to_string(table.analysis_count()) + "\téchantillons");
    lines.push_back(headings_line(table, columns));
    std::string values;
    for (int c : columns) values += "\t" + statistic_cells(column_statistic(table, c, rows), statistic, precision);
    lines.push_back(std::move(values));
    return lines;
}

std::vector<std::string> summary_per_group(const AnalysisTable& table, const Grid& group_table,
                                           const std::vector<int>& columns, SummaryStatistic statistic,
                                           const SummaryPrecision& precision, const std::string& file_name) {
    std::vector<std::string> lines;
    lines.push_back((statistic == SummaryStatistic::min_max ? "   MIN-MAX type par Groupe     "
                                                            : "   Moyenne-écart type par Groupe     ") +
                    file_name);
    lines.push_back("   n°\t" + padded(std::string(group_table_legend_heading), 12) + "\tnb" + headings_line(table, columns));
    for (int g = 1; g <= group_count; ++g) {
        const auto rows = rows_of_group(table, g);
        // Groups with no rows get no line.
        if (rows.empty()) continue;
        const std::string& legend = group_legend(group_table, g);
        // An empty legend is shown as "Groupe-g".
        std::string line = padded(std::to_string(g), 5) + "\t" + (legend.empty() ? "Groupe-" + std::to_string(g) : legend) +
                           "\t" + std::to_string(rows.size()) + "\t";
        for (int c : columns) line += statistic_cells(column_statistic(table, c, rows), statistic, precision) + " \t";
        // Drops the tab after the last cell and keeps the blank before it.
        if (!line.empty() && line.back() == '\t') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

bool extraction_value_kind_supported(int value_kind) { return value_kind >= 1 && value_kind <= 5; }

std::optional<std::vector<std::string>> extract_by_group(const AnalysisTable& table, const Grid& group_table,
                                                         int column, int value_kind,
                                                         const SummaryPrecision& precision) {
    // Every group's text column is padded to this length: the number and legend entries, the
    // values, and one spare entry.
    const std::size_t entries = static_cast<std::size_t>(table.analysis_count()) + 3;
    std::vector<std::string> lines;
    std::size_t largest = 0;
    bool first = true;
    for (int g = 1; g <= group_count; ++g) {
        const std::string& legend = group_legend(group_table, g);
        // A group with a blank legend is skipped, even when it has rows.
        if (trim(legend).empty()) continue;
        std::vector<std::string> column_entries{padded(std::to_string(g), 5), legend};
        const auto rows = rows_of_group(table, g);
        largest = std::max(largest, rows.size());
        for (int r : rows) {
            const std::string_view cell = table.cell(column, r);
            std::string value = trim(cell).empty() ? std::string() : field(cell, value_kind);
            if (precision.on && !value.empty()) {
                std::replace(value.begin(), value.end(), ',', '.');
                // A decimal comma becomes a point before the test, and a value that is not a
                // number becomes " ".
                value = is_number(value) ? fixed_text(precision.digits, precision.decimals, to_number(value)) : " ";
            }
            column_entries.push_back(std::move(value));
        }
        column_entries.resize(std::max(entries, column_entries.size()));
        // The first group's entries make the lines; every later group adds its entry to each.
        if (first) {
            lines = std::move(column_entries);
            first = false;
            continue;
        }
        for (std::size_t i = 0; i < column_entries.size(); ++i) {
            if (i == lines.size()) lines.emplace_back();
            lines[i] += " \t" + column_entries[i];
        }
    }
    // No group has a legend, so there is nothing to extract.
    if (first) return std::nullopt;
    std::vector<std::string> output;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool blank = lines[i].find_first_not_of(" \t") == std::string::npos;
        if (i < largest + 5 || !blank) output.push_back(std::move(lines[i]));
    }
    return output;
}

std::vector<std::string> extraction_column_choices(const AnalysisTable& table) {
    std::vector<std::string> choices{"n", "TDS", "Libellé"};
    const int from = table.column_of("T°C");
    // Without a "T°C" column only the three fixed choices are offered.
    for (int c = std::max(from, 0); from >= 0 && c < table.column_count(); ++c) choices.emplace_back(table.cell(c, 0));
    return choices;
}

}  // namespace quelvane
