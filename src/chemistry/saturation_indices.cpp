/*
 * Computes saturation indices for calcite, aragonite, dolomite, gypsum and anhydrite from the
 * row's log activities, log constants and pH, and writes each as text into the row's cells.
 * write_saturation_indices first stores log a(CO3) in the row state, then reuses it for the
 * carbonate minerals. The calcite branch also derives the saturation pH, which feeds the Ryznar
 * and Langelier cell. The tendency words for that cell are read from the rounded texts, not from
 * the raw values.
 */
#include "chemistry/saturation_indices.h"

#include <cmath>
#include <string>

#include "chemistry/number_patterns.h"
#include "chemistry/row_state.h"
#include "workspace/cell_text.h"
#include "workspace/cell_text_append.h"

namespace quelvane {

namespace {

// "SI    |  10^SI", the index and the ratio of the ion activity product to K.
std::string index_text(double si) {
    // The second column is the saturation ratio: an SI of 0.30 gives about 2.00, and an SI of
    // -1.00 gives 0.10.
    std::string text;
    append_fixed_text(text, 5, 2, si);
    text += "    |  ";
    append_fixed_text(text, 5, 2, std::pow(10.0, si));
    return text;
}

}  // namespace

std::string_view ryznar_tendency(double rsi) {
    // The thresholds are tested from the highest down, so each branch covers [bound, previous
    // bound). An index below 4 falls through to "hors cadre".
    if (rsi >= 9) return "Très fortement corrosive";
    if (rsi >= 7.5) return "Fortement corrosive";
    if (rsi >= 7) return "Légèrement corrosive";
    if (rsi >= 6) return "Equilibre";
    if (rsi >= 5) return "Faiblement incrustante";
    if (rsi >= 4) return "Très incrustante";
    return "hors cadre";
}

std::string ryznar_langelier_text(double rsi, double lsi) {
    // The words follow the texts the user reads, not the unrounded values: "0.00" is
    // "eau incrustante" even for an index a hair below zero.
    const std::string rsi_text = fixed_text(5, 2, rsi);
    const std::string lsi_text = fixed_text(5, 2, lsi);
    return rsi_text + "  \t" + std::string(ryznar_tendency(to_number(rsi_text))) + "  \t" + lsi_text + "  \t" +
           (to_number(lsi_text) >= 0 ? "eau incrustante" : "eau agressive");
}

void write_saturation_indices(const RowContext& row) {
    auto& state = row.state;
    const auto& c = row.columns;
    const auto& k = state.log_k;
    const double ph = state.ph;

    // This is log a(CO3) from bicarbonate through the second carbonate constant. It stays 0
    // without HCO3, but every index below requires HCO3 > 0, so that 0 never enters an index here.
    state.lco3 = row.act(sp_HCO3) > 0 ? k.k2 + row.la(sp_HCO3) + ph : 0;

    if (row.act(sp_Mg) > 0 && row.act(sp_HCO3) > 0 && row.act(sp_Ca) > 0) {
        // Dolomite holds two carbonates per formula, so log a(CO3) counts twice.
        const double si = row.la(sp_Ca) + row.la(sp_Mg) + 2 * state.lco3 - k.kd;
        row.put(c.is_dolomite, index_text(si));
        // Halving the index spreads it over the two carbonates. For example, pH 8.00 with SI 1.00
        // gives 7.50.
        row.put(c.phs_dolomite, fixed_text(5, 2, ph - 0.5 * si));
    } else {
        row.put(c.is_dolomite, {});
        row.put(c.phs_dolomite, {});
    }

    if (row.act(sp_Ca) > 0 && row.act(sp_HCO3) > 0) {
        const double si = row.la(sp_Ca) + state.lco3 - k.kc;
        // For example, pH 8.0 and SI 0.5 give pHs 7.5. Ryznar is then 2·7.5 − 8 = 7.0, and
        // Langelier (pH − pHs) equals the SI, 0.5.
        const double phs = ph - si;
        row.put(c.is_calcite, index_text(si));
        row.put(c.phs_calcite, fixed_text(5, 2, phs));
        row.put(c.ryznar, ryznar_langelier_text(2 * phs - ph, ph - phs));

        const double si_aragonite = row.la(sp_Ca) + state.lco3 - k.kr;
        row.put(c.is_aragonite, index_text(si_aragonite));
        row.put(c.phs_aragonite, fixed_text(5, 2, ph - si_aragonite));

        if (row.act(sp_SO4) > 0) {
            // Gypsum and anhydrite share the same ion activity product and differ only in the
            // constant subtracted from it.
            const double ion_product = row.la(sp_Ca) + row.la(sp_SO4);
            row.put(c.is_gypse, index_text(ion_product - k.kg));
            row.put(c.is_anhydrite, index_text(ion_product - k.ka));
        } else {
            row.put(c.is_gypse, {});
            row.put(c.is_anhydrite, {});
        }
    } else {
        row.put(c.is_calcite, {});
        row.put(c.phs_calcite, {});
        row.put(c.is_aragonite, {});
        row.put(c.phs_aragonite, {});
    }
}

}  // namespace quelvane
