/*
 * Writes the HCO3 or Al column of a row from an H3O+ value according to the exclusive option, and
 * returns whether any cell text was replaced.
 */
#include "chemistry/h3o_options.h"

#include <cmath>
#include <string>

#include "chemistry/row_state.h"
#include "workspace/cell_text.h"

namespace quelvane {

namespace {

// A value within this relative distance of the cell's is the cell's: the repetitions of the H3O+
// rounds stop there, and the text the user sees is left as it is.
constexpr double settled = 1e-12;

}  // namespace

bool write_values_from_h3o(const RowContext& row, double h3o) {
    const auto put = [&](int column, double value) {
        if (column < 0) return false;
        const std::string_view cell = row.cell(column);
        // A cell already reading as a number within settled of the new value is left alone; for a
        // value of 0 only an exact 0 counts.
        if (is_number(field(std::string(cell) + " ", 1)) && std::fabs(to_number(cell) - value) <= settled * std::fabs(value))
            return false;
        row.put(column, number_text(value));
        return true;
    };
    const CalculationOptions& options = row.options;
    const double m_h3o = row.molar_mass(sp_H3O);
    bool changed = false;
    // exclusive holds one option, so at most one of the two blocks runs.
    if (options.exclusive == ExclusiveOption::hco3 && !options.sans_h) {
        const double m_hco3 = row.molar_mass(sp_HCO3);
        switch (options.hco3) {
        // The H3O+ value is converted by the ratio of the HCO3 and H3O molar masses.
        case Hco3Option::equals_h: changed = put(row.columns.hco3, m_hco3 * h3o / m_h3o); break;
        case Hco3Option::ka1_co2_over_h:
            // Skipped unless CO2 and H3O+ are positive, which keeps the division by h3o defined.
            if (row.mmol(sp_CO2) > 0 && h3o > 0) {
                changed = put(row.columns.hco3,
                              m_hco3 * row.mmol(sp_CO2) * 1000 / h3o * m_h3o * std::pow(10.0, row.state.log_k.k1));
            }
            break;
        case Hco3Option::zero: changed = put(row.columns.hco3, 0); break;
        case Hco3Option::unchanged:
        case Hco3Option::balancing: break;
        }
    }
    if (options.exclusive == ExclusiveOption::al) {
        const double ratio = row.molar_mass(sp_Al) / m_h3o;
        switch (options.al) {
        // put comes before ||, so the cell is written even when changed is already true.
        case AlOption::equals_h: changed = put(row.columns.al, ratio * h3o) || changed; break;
        case AlOption::four_h: changed = put(row.columns.al, ratio * 4 * h3o) || changed; break;
        case AlOption::zero: changed = put(row.columns.al, 0) || changed; break;
        case AlOption::unchanged: break;
        }
    }
    return changed;
}

}  // namespace quelvane
