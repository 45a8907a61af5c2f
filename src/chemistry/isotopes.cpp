/*
 * Derives one row's redox and isotope cells from the table cells and from row state that earlier
 * steps of the pass must already have filled: the temperature in kelvin, the HCO3 and SO4 entries,
 * the H2CO3 and CO3 values, and the carbonate fractions with their total. Each function takes a
 * RowContext, returns early when a column it needs is -1 or a value is missing, and writes through
 * put or put_joined.
 */
#include "chemistry/isotopes.h"

#include <cmath>
#include <numbers>

#include "chemistry/number_patterns.h"
#include "chemistry/row_state.h"
#include "workspace/cell_text.h"
#include "workspace/cell_text_append.h"

namespace quelvane {

namespace {

constexpr double faraday = 96485.30929;   // C/mol
constexpr double gas_constant = 8.3145107; // J/K/mol
constexpr double soil_co2_delta13 = -21;   // ‰, δ13C of soil CO2
constexpr double rock_delta13 = 0;         // ‰, δ13C of the carbonate rock

// Gives 0 instead of infinity when the row has no carbon, so the volume texts stay readable.
double divided_or_zero(double numerator, double denominator) { return denominator == 0 ? 0 : numerator / denominator; }

std::string joined(std::initializer_list<double> values) {
    std::string text;
    for (double value : values) {
        if (!text.empty()) text += " | ";
        // Each value is written with precision 4 and 3 decimals, with " | " between values: for
        // example {1, 2} gives two fixed texts joined by " | ".
        append_fixed_text(text, 4, 3, value);
    }
    return text;
}

}  // namespace

void write_pe(const RowContext& row) {
    const int column = row.columns.eh;
    if (column < 0) return;
    const std::string_view cell = row.cell(column);
    if (trim(cell).empty()) return;
    // Only the first field is kept, so a cell that already holds "eH | pe" from an earlier pass is
    // rewritten with one pe, not a second one.
    const std::string first = field(cell, 1);
    if (first.empty()) return;
    // eH in mV is turned into volts, then pe = E·F / (ln10·R·T); for example 200 mV at 298.15 K
    // gives 0.2·96485.31 / 5708 ≈ 3.38.
    const double pe = to_number(first) / 1000 * faraday / (std::numbers::ln10 * gas_constant * row.state.tk);
    row.put_joined(column, first, " | ", FixedNumber{5, 5, pe});
}

void write_carbon_sampling_volumes(const RowContext& row) {
    const auto& state = row.state;
    // HCO3 is monovalent, so its meq equals its mmol; ×12 gives mg of carbon per litre. Below,
    // H2CO3 in mol/L goes through ×1000 to mmol and then ×12, and CO3calc in mg/L is scaled by
    // 12/60 to its carbon share.
    const double hco3_carbon = row.meq(sp_HCO3) * 12;
    const double carbon = hco3_carbon + state.h2co3_molar * 12 * 1000 + state.co3calc_mgl * 12 / 60;

    if (row.columns.c14calc >= 0) {
        // 3000 mg of carbon divided by mg of carbon per litre gives litres: 60 mg C/L needs 50 L.
        const double all_carbon = divided_or_zero(3000, carbon);
        const double hco3_only = divided_or_zero(3000, hco3_carbon);
        const double barium = row.meq(sp_SO4) * hco3_only / 1000 * 208.3;
        row.put(row.columns.c14calc, fixed_text(5, 1, all_carbon) + " L d eau pour 3g de C ( HCO3 seul => " +
                                         fixed_text(5, 1, hco3_only) + " L ) BaSO4 <= " + fixed_text(5, 1, barium) +
                                         "g BaCl2");
    }
    if (row.columns.c13calc >= 0) {
        // 12 mg is one mmol of carbon; the quotient is in litres and ×1000 turns it into mL, so 60
        // mg C/L gives 200 mL.
        const double all_carbon = divided_or_zero(12, carbon) * 1000;
        const double hco3_only = divided_or_zero(12, hco3_carbon) * 1000;
        row.put(row.columns.c13calc, fixed_text(4, 0, all_carbon) + " mL d eau pour 1 mmole de C ( HCO3 seul => " +
                                         fixed_text(4, 0, hco3_only) + " mL )");
    }
}

void write_tritium_age(const RowContext& row) {
    if (row.columns.age3h < 0 || row.columns.tritium < 0) return;
    const double tritium = to_number(row.cell(row.columns.tritium));
    // A negative content counts as absent, like every other negative value of the pass.
    if (!(tritium > 0)) return;
    // Zero is rejected too, which keeps the logarithm and the division below finite.
    const double c0 = row.options.tritium_c0;
    // The mean life is τ = T½ / ln2.
    const double tau = row.options.tritium_half_life / std::numbers::ln2;
    // Piston-flow age is τ·ln(C0/C), and the exponential-model age is τ·(C0−C)/C. When C is half
    // of C0, the first equals the half-life and the second equals τ.
    row.put(row.columns.age3h, fixed_text(5, 1, tau * std::log(c0 / tritium)) + " \t " +
                                   fixed_text(5, 1, tau * (c0 - tritium) / tritium));
}

void write_carbon13_models(const RowContext& row) {
    const auto& state = row.state;
    // Only the "C13Ouvert" column is tested; a missing column among the other three is -1, and its
    // write is ignored.
    if (row.columns.c13_open < 0 || !(state.total_carbonate > 0)) return;
    const double tk = state.tk;
    // The e1 to e5 values are temperature-dependent terms in ‰ that use tk. e4 starts from e3 and
    // adds a second-order term in 1/T.
    const double e1 = -373 / tk + 0.19;
    const double e2 = -9552 / tk + 24.1;
    const double e3 = 9037 / tk - 22.73;
    const double e4 = e3 + (-2988000 / (tk * tk) + 7666.3 / tk - 2.4612);
    const double e5 = -4232 / tk + 15.1;

    const auto& a = state.carbonate;
    const double ct = state.total_carbonate;
    const double measured = to_number(row.cell(row.columns.c13_measured));
    // The three fractions times CT give the mmol/L of each carbonate form, in the order a0, a1,
    // a2.
    const double h = a.a0 * ct, b = a.a1 * ct, c = a.a2 * ct;
    const double ds = soil_co2_delta13, dc = rock_delta13;

    const double open = a.a0 * (ds + e1) + a.a1 * (ds - e2) + a.a2 * (ds + e4);
    const double gas_open = measured - (a.a0 * e1 - a.a1 * e2 + a.a2 * e3);
    const double closed = (a.a1 / 2 + a.a0 + a.a2 / 2) * (ds + e1) + (a.a1 / 2 + a.a2 / 2) * (dc + e4);
    // Solves the measured δ13C for the gas term in the closed system, with half of HCO3 and CO3
    // weighted with the rock value.
    const double gas_closed = (measured * ct - (b / 2 + c / 2) * (dc + e4)) / (b / 2 + h + c / 2) - e1;

    row.put(row.columns.c13_open, joined({open, gas_open, e1, e2, e3, e4, e5}));
    row.put(row.columns.c13_closed, joined({closed, gas_closed, h, b, c, ct}));
    row.put(row.columns.c13_gas_open, fixed_text(4, 3, gas_open));
    row.put(row.columns.c13_gas_closed, fixed_text(4, 3, gas_closed));
}

}  // namespace quelvane
