/*
 * Holds the row accessors and the diprotic-acid fractions; the accessors route every read and
 * write through the analysis table.
 */
#include "chemistry/row_state.h"

#include "workspace/analysis_table.h"

namespace quelvane {

DiproticFractions diprotic_fractions(double k1, double k2, double h) {
    // Each fraction is written as 1 over a sum of ratios, and the three fractions add up to 1.
    return {1 / (k1 / h + 1 + k1 * k2 / (h * h)), 1 / (h / k1 + 1 + k2 / h), 1 / (h * h / (k1 * k2) + h / k2 + 1)};
}

std::string_view RowContext::cell(int column) const { return table.cell(column, row); }

void RowContext::put(int column, std::string_view text) const { table.set_cell(column, row, text); }

}  // namespace quelvane
