/*
 * Computes the correlation matrix and its text forms. CorrelationData first picks the rows and
 * reads every column from "TDS" onward into values and presence flags. pair then correlates two of
 * those columns over the rows where both are present. correlation_matrix fills a square grid with
 * headings, with r or R² off the diagonal, and with mean compositions on the diagonal of the ion
 * block. hide_small_values, correlation_copy_lines and correlation_table_lines rework that grid or
 * export it as tab-separated lines.
 */
#include "statistics/correlation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "chemistry/species_table.h"
#include "statistics/cell_value.h"
#include "statistics/column_list_file.h"
#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"

namespace quelvane {

CorrelationData::CorrelationData(const AnalysisTable& table, const CorrelationSettings& settings)
    : r_squared_(settings.r_squared) {
    const int tds = table.column_of("TDS");
    const int balance = table.column_of("Balance"), groupe = table.column_of("Groupe"), stat = table.column_of("Stat");
    const std::string_view group = trim(settings.group);
    std::vector<int> rows;
    for (int r = 1; r <= table.analysis_count(); ++r) {
        const bool flagged = !trim(table.cell(stat, r)).empty();
        // Counted before the balance and group filters, so stat_rows_ counts every flagged row,
        // even the ones skipped below.
        stat_rows_ += flagged;
        if (!flagged || std::abs(to_number(table.cell(balance, r))) > settings.balance_max) continue;
        // The group is compared as trimmed text, not as a number.
        if (!group.empty() && trim(table.cell(groupe, r)) != group) continue;
        rows.push_back(r);
    }
    // Without a "TDS" column no column is stored, so column_count() is 0.
    if (tds < 0) return;
    for (int c = tds; c < table.column_count(); ++c) {
        std::vector<double> values(rows.size());
        std::vector<unsigned char> present(rows.size());
        int count = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // A text that is no number ("n.a.") is left out like an empty cell, never read as 0.
            const CellValue v = read_cell_value(first_field(table.cell(c, rows[i])));
            if (!v.is_numeric()) continue;
            values[i] = v.value;
            present[i] = 1;
            ++count;
        }
        counts_.push_back(count);
        values_.push_back(std::move(values));
        present_.push_back(std::move(present));
    }
}

PairStatistic CorrelationData::pair(int a, int b) const {
    PairStatistic result;
    const auto au = static_cast<std::size_t>(a), bu = static_cast<std::size_t>(b);
    // An empty column leaves the result at value 0 and rows 0.
    if (counts_[au] == 0 || counts_[bu] == 0) return result;
    const auto& x = values_[au];
    const auto& y = values_[bu];
    const auto& px = present_[au];
    const auto& py = present_[bu];
    const std::size_t m = x.size();
    // Two passes: the means first, then the centred sums (one pass loses the digits of r). Both
    // run on the distances to the first pair of values, so a column constant over these rows
    // has deviations of exactly 0, whatever the rounding of its mean.
    std::size_t first = 0;
    while (first < m && !(px[first] & py[first])) ++first;
    // No row holds both values: the result stays empty.
    if (first == m) return result;
    const double x0 = x[first], y0 = y[first];
    double sx = 0, sy = 0;
    int n = 0;
    for (std::size_t i = first; i < m; ++i) {
        if (!(px[i] & py[i])) continue;
        ++n;
        sx += x[i] - x0;
        sy += y[i] - y0;
    }
    result.rows = n;
    const double ax = sx / n, ay = sy / n;
    // For x = 10, 11, 12: x0 = 10, the offsets sum to 3, ax = 1 and the mean is 11.
    result.mean_x = x0 + ax;
    double sxy = 0, sxx = 0, syy = 0;
    for (std::size_t i = first; i < m; ++i) {
        if (!(px[i] & py[i])) continue;
        const double dx = (x[i] - x0) - ax, dy = (y[i] - y0) - ay;
        sxy += dx * dy;
        sxx += dx * dx;
        syy += dy * dy;
    }
    // A column that is constant over the rows gives a zero sum of squares, and a NaN also fails
    // this test. Either way value stays 0, while rows and mean_x are still set.
    if (!(sxx * syy > 0)) return result;
    // The clamp keeps rounding from pushing r just past ±1.
    const double r = std::clamp(sxy / std::sqrt(sxx * syy), -1.0, 1.0);
    result.value = r_squared_ ? r * r : r;
    return result;
}

namespace {

std::string mean_text(double mean) { return fixed_text(4, 2, mean); }

}  // namespace

CorrelationMatrix correlation_matrix(const AnalysisTable& table, const SpeciesTable& species,
                                     const CorrelationSettings& settings) {
    CorrelationMatrix result;
    result.analyses = table.analysis_count();
    const int tds = table.column_of("TDS");
    // k counts the columns from "TDS" to the last one. Row 0 and column 0 of the grid hold their
    // headings.
    const int k = tds < 0 ? 0 : table.column_count() - tds;
    result.cells = Grid(k + 1, k + 1);
    Grid& g = result.cells;
    for (int j = 1; j <= k; ++j) {
        g.set_cell(j, 0, table.cell(tds + j - 1, 0));
        g.set_cell(0, j, table.cell(tds + j - 1, 0));
    }
    const CorrelationData data(table, settings);
    result.stat_rows = data.stat_rows();
    // Returns only the headings and counts; the grid cells stay unfilled.
    if (settings.minimum >= 2) return result;

    // Positions in the matrix (0 when the heading is missing).
    const auto at = [&](std::string_view heading) {
        const int c = table.column_of(heading);
        // With "TDS" at table column 10, "Ca" at column 13 sits at matrix position 4.
        return c >= tds && tds >= 0 ? c - tds + 1 : 0;
    };
    const int ca = at("Ca"), hco3 = at("HCO3"), br = at("Br"), cations = at("Cations[meq]"), anions = at("Anions[meq]");
    // The means replace 1 on the diagonal only when both "Cations[meq]" and "Br" exist, and only
    // for positions from Cations to Br.
    const bool in_means = cations > 0 && br > 0;
    double mean_cations = 0, mean_anions = 0;
    bool counted = false;

    for (int j = 1; j <= k; ++j) {
        for (int i = j; i <= k; ++i) {
            if (i == j && !(in_means && j >= cations && j <= br)) {
                g.set_cell(j, i, "   1");
                continue;
            }
            const PairStatistic s = data.pair(j - 1, i - 1);
            if (!counted) {
                // rows_taken records the row count of this first computed pair only; later pairs
                // may use more or fewer rows.
                result.rows_taken = s.rows;
                counted = true;
            }
            if (i != j) {
                const double v = s.value;
                // Below the minimum shows "_", and this also hides an exact 0 when minimum > 0.
                // Otherwise an exact 0 shows "  0" and any other value is formatted.
                std::string text = std::abs(v) < settings.minimum ? "_" : v != 0 ? fixed_text(4, 2, v) : "  0";
                g.set_cell(j, i, text);
                // Without the triangular setting the value is mirrored across the diagonal.
                if (!settings.triangular) g.set_cell(i, j, std::move(text));
                continue;
            }
            // The diagonal of the ion block: the mean composition.
            if (j == cations || j == anions) {
                (j == cations ? mean_cations : mean_anions) = s.mean_x;
                g.set_cell(j, j, mean_text(s.mean_x));
                continue;
            }
            double mean = s.mean_x;
            const std::string heading(trim(table.cell(tds + j - 1, 0)));
            if (const int index = species.indice_espece(heading); index > 0) {
                const double mass = species.molar_mass(index);
                // With a mean of 40, a molar mass of 40 and a charge of 2, the mean becomes 2. An
                // unknown species keeps its raw mean.
                mean = mass > 0 ? mean * std::abs(species.charge(index)) / mass : 0;  // meq/L
            }
            // Cations run from "Ca" up to just before "HCO3"; anions run from "HCO3" to the end.
            const bool cation = ca > 0 && j >= ca && (hco3 == 0 || j < hco3);
            const bool anion = hco3 > 0 && j >= hco3;
            if (!cation && !anion) {
                g.set_cell(j, j, mean_text(mean));
                continue;
            }
            const double total = cation ? mean_cations : mean_anions;
            // A mean of 2 against a total of 8 shows 25 percent.
            g.set_cell(j, j, total != 0 ? fixed_text(3, 1, mean / total * 100) + "%" : "%");
        }
    }
    return result;
}

void hide_small_values(Grid& matrix, double minimum, bool triangular) {
    const int k = matrix.column_count() - 1;
    for (int j = 1; j <= k; ++j) {
        for (int i = j; i <= k; ++i) {
            const std::string_view text = matrix.cell(j, i);
            // Cells that is_number rejects, such as headings or "_", are left as they are.
            if (!is_number(text) || std::abs(to_number(text)) >= minimum) continue;
            matrix.set_cell(j, i, "_");
            if (!triangular) matrix.set_cell(i, j, "_");
        }
    }
}

std::vector<std::string> correlation_copy_lines(const Grid& matrix) {
    const int k = matrix.column_count() - 1;
    std::vector<bool> exported(static_cast<std::size_t>(k + 1), false);
    bool some = false;
    for (int c = 1; c <= k; ++c) {
        if (is_mark(matrix.cell(c, 1))) exported[static_cast<std::size_t>(c)] = some = true;
    }
    // With no "x" in row 1 every column is exported; otherwise only the marked ones.
    if (!some) std::fill(exported.begin() + 1, exported.end(), true);

    std::vector<std::string> lines;
    std::string heading = "\t";  // the corner cell, always written empty
    for (int c = 1; c <= k; ++c) {
        if (exported[static_cast<std::size_t>(c)]) heading += std::string(matrix.cell(c, 0)) + "\t";
    }
    lines.push_back(std::move(heading));
    for (int i = 1; i <= k; ++i) {
        if (!exported[static_cast<std::size_t>(i)]) continue;
        std::string line;
        for (int c = 0; c <= k; ++c) {
            // Column 0, the row heading, is always written.
            if (c > 0 && !exported[static_cast<std::size_t>(c)]) continue;
            // Row 1 carries the export marks, not values: it reads as "1" then empty cells.
            if (i == 1 && c >= 1) line += c == 1 ? "1" : "";
            else line += matrix.cell(c, i);
            line += '\t';
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> correlation_table_lines(const Grid& matrix) {
    std::vector<std::string> lines;
    // Every cell is written, the empty corner included.
    for (int r = 0; r < matrix.row_count(); ++r) {
        std::string line;
        for (int c = 0; c < matrix.column_count(); ++c) {
            if (c) line += '\t';
            line += trim(matrix.cell(c, r));
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace quelvane
