/*
 * Writes the carbonate-equilibrium cells of one analysis row from its HCO3- activity, its pH and
 * the log K constants loaded for its temperature. The open-system part derives H2CO3 and pCO2 from
 * HCO3- alone. The closed-system part takes the alkalinity and splits total carbonate by the
 * diprotic fractions. H2CO3, the CO3 value, the fractions and total carbonate are kept in the row
 * state.
 */
#include "chemistry/carbonate_system.h"

#include <algorithm>
#include <cmath>

#include "chemistry/number_patterns.h"
#include "chemistry/row_state.h"
#include "workspace/cell_text.h"
#include "workspace/cell_text_append.h"

namespace quelvane {

namespace {
// "amount | fraction" of one species of the closed system.
void put_share(const RowContext& row, int column, double alpha, double total) {
    row.put_joined(column, FixedNumber{6, 5, alpha * total}, " | ", FixedNumber{5, 3, alpha});
}
}  // namespace

void write_carbonate_system(const RowContext& row) {
    auto& state = row.state;
    const auto& c = row.columns;
    const auto& k = state.log_k;
    const double ph = state.ph;

    // Cleared first so that a row without HCO3- loses any earlier text; the negated test also
    // stops on NaN.
    row.put(c.h2co3, {});
    if (!(row.act(sp_HCO3) > 0)) {
        row.put(c.pco2, {});
        return;
    }

    // log H2CO3 = log a(HCO3-) + log a(H+) − log K1, with log a(H+) = −pH.
    const double log_h2co3 = row.la(sp_HCO3) - ph - k.k1;
    state.h2co3_molar = std::pow(10.0, log_h2co3);
    row.put_joined(c.h2co3, FixedNumber{5, 3, state.h2co3_molar * 1000}, "    | ",
                   FixedNumber{5, 2, row.molar_mass(sp_H2CO3) * state.h2co3_molar * 1000});

    const double log_pco2 = log_h2co3 - k.k0;
    row.put_joined(c.pco2, FixedNumber{6, 5, std::pow(10.0, log_pco2)}, " | ", FixedNumber{5, 2, log_pco2});

    const double co3_mmol = std::pow(10.0, state.lco3) * 1000;
    state.co3calc_mgl = row.molar_mass(sp_CO3) * co3_mmol;
    row.put_joined(c.co3calc, FixedNumber{6, 5, co3_mmol}, "    | ", FixedNumber{5, 3, state.co3calc_mgl});

    const double k0 = std::pow(10.0, k.k0);
    state.carbonate = diprotic_fractions(std::pow(10.0, k.k1), std::pow(10.0, k.k2), std::pow(10.0, -ph));
    const auto& alpha = state.carbonate;

    // A negative TAC reads as 0, and a blank or zero TAC falls back to HCO3- in mmol/L.
    double tac = std::max(0.0, to_number(row.cell(c.tac)));
    if (tac == 0) tac = row.mmol(sp_HCO3);
    row.put_joined(c.tac_closed, FixedNumber{9, 8, tac}, " | ", FixedNumber{9, 8, row.mmol(sp_HCO3)});

    // Alkalinity = Ct(a1 + 2·a2): with a1 = 0.9, a2 = 0.01 and TAC 3, Ct = 3 / 0.92 ≈ 3.26.
    state.total_carbonate = tac / (2 * alpha.a2 + alpha.a1);
    const double ct = state.total_carbonate;
    row.put_joined(c.cmtd, FixedNumber{9, 8, ct}, " | ",
                   FixedNumber{9, 8, row.mmol(sp_HCO3) + row.mmol(sp_CO3) + row.mmol(sp_CO2)}, " | k0=",
                   FixedNumber{5, 3, k.k0}, "  k1=", FixedNumber{5, 3, k.k1}, "  k2=", FixedNumber{5, 3, k.k2}, " T=",
                   FixedNumber{5, 2, state.t});

    put_share(row, c.h2co3_closed, alpha.a0, ct);
    put_share(row, c.hco3_closed, alpha.a1, ct);
    put_share(row, c.co3_closed, alpha.a2, ct);

    // Divided by 1000 to turn mmol/L into mol/L before dividing by K0.
    const double p = alpha.a0 * ct / k0 / 1000;
    row.put_joined(c.pco2_closed, FixedNumber{6, 5, p}, " | ", FixedNumber{5, 2, std::log10(p)});
}

}  // namespace quelvane
