/*
 * Splits the first value of the row's SiO2 cell (mg/L) into H4SiO4, H3SiO4 and H2SiO4 using the
 * two dissociation constants and the row's pH. It then rewrites the SiO2 cell with derived fields
 * appended after the original value.
 */
#include "chemistry/silica_species.h"

#include <cmath>

#include "chemistry/number_patterns.h"
#include "chemistry/row_state.h"
#include "workspace/cell_text.h"

namespace quelvane {

void write_silica_species(const RowContext& row) {
    const std::string_view cell = row.cell(row.columns.sio2);
    // A blank cell, or an empty first field, leaves every silica cell as it was.
    if (trim(cell).empty()) return;
    const std::string first = field(cell, 1);
    if (first.empty()) return;

    const double log_k1 = row.state.log_k.ki13;
    // The second step is taken as ki14 − ki13, so ki14 is read as the log of both dissociations
    // combined.
    const double log_k2 = row.state.log_k.ki14 - row.state.log_k.ki13;
    const auto alpha = diprotic_fractions(std::pow(10.0, log_k1), std::pow(10.0, log_k2), std::pow(10.0, -row.state.ph));
    // s is SiO2 in mmol/L, and a negative value is clamped to 0. Each species then gets its own
    // molar mass × its fraction × s.
    const double s = std::max(0.0, to_number(first)) / row.molar_mass(sp_SiO2);

    row.put(row.columns.h4sio4, fixed_text(5, 5, row.molar_mass(sp_H4SiO4) * alpha.a0 * s));
    row.put(row.columns.h3sio4, fixed_text(5, 5, row.molar_mass(sp_H3SiO4) * alpha.a1 * s));
    row.put(row.columns.h2sio4, fixed_text(5, 10, row.molar_mass(sp_H2SiO4) * alpha.a2 * s));
    // The first field is written back unchanged, so a later pass reads the same input again.
    row.put_joined(row.columns.sio2, first, " | ", FixedNumber{5, 4, s}, " | ", FixedNumber{5, 3, log_k1}, " | ",
                   FixedNumber{5, 3, log_k2});
}

}  // namespace quelvane
