#pragma once
// The working data of the calculation pass for the row being computed: one entry per species
// (kept from row to row, as the pass never clears them), the row sums, the temperature, the pH,
// the constants at the row's temperature and the carbonate values shared between the steps.

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "chemistry/calculation_options.h"
#include "chemistry/pass_columns.h"
#include "chemistry/species_table.h"
#include "workspace/cell_text_append.h"

namespace quelvane {

class AnalysisTable;

struct SpeciesEntry {
    double mmol = 0;       // mmol/L
    double mgl = 0;        // mg/L
    double meq = 0;        // meq/L
    double log_gamma = 0;
    double gamma = 0;
    double activity = 0;   // γ x mmol/L, in mmol/L
};

// log10 K of the codes the pass uses, at the row's temperature.
struct RowConstants {
    double k0 = 0, k1 = 0, k2 = 0, kc = 0, kr = 0, kd = 0, kg = 0, ka = 0, ki13 = 0, ki14 = 0;
};

// Fractions of a diprotic acid: α0 (undissociated), α1, α2, with h = 10^-pH.
// A number written as `fixed_text(precision, decimals, value)` in a cell of several fields.
struct FixedNumber {
    int precision, decimals;
    double value;
};
inline void append_part(std::string& out, std::string_view text) { out += text; }
inline void append_part(std::string& out, FixedNumber number) {
    append_fixed_text(out, number.precision, number.decimals, number.value);
}

struct DiproticFractions {
    double a0 = 0, a1 = 0, a2 = 0;
};
DiproticFractions diprotic_fractions(double k1, double k2, double h);

struct RowState {
    std::array<SpeciesEntry, species_count + 1> entries{};

    double cations = 0, anions = 0, mass = 0, ionic_strength = 0, sqrt_i = 0, conductivity_sum = 0;
    double t = 25, tk = 298.15, ph = 7;
    double calculated_conductivity = 0;   // S, µS/cm at Tc
    bool has_measured = false;            // the row has a "c25°C" value
    double measured_conductivity = 0;     // Cm of this row
    double balance = 0;                   // Bal, %, 0 when both sums are 0
    bool has_balance = false;
    RowConstants log_k;

    // Carbonate values of this row only (0 without HCO3).
    double lco3 = 0;            // log a(CO3)
    double h2co3_molar = 0;     // 10^LH2CO3, mol/L at equilibrium
    double co3calc_mgl = 0;     // CO3calc, mg/L
    double total_carbonate = 0; // CT, mmol/L
    DiproticFractions carbonate;

    // The text of a cell of several fields is built here, then copied into the table.
    std::string cell_text;

    const SpeciesEntry& operator[](int species) const { return entries[species]; }
    SpeciesEntry& operator[](int species) { return entries[species]; }
    void clear_sums() { cations = anions = mass = ionic_strength = sqrt_i = conductivity_sum = 0; }
    void clear_carbonate() {
        lco3 = h2co3_molar = co3calc_mgl = total_carbonate = 0;
        carbonate = {};
    }
};

// Everything one step of the pass needs to compute and write one row.
struct RowContext {
    AnalysisTable& table;
    const SpeciesTable& species;
    const CalculationOptions& options;
    const PassColumns& columns;
    RowState& state;
    int row = 0;

    // Activity of a species in mmol/L; 1.0 when the table has no column for it.
    double act(int index) const { return columns.has_column[index] ? state[index].activity : 1.0; }
    // log10 of the activity in mol/L.
    double la(int index) const { return std::log10(act(index) / 1000); }
    double mmol(int index) const { return state[index].mmol; }
    double meq(int index) const { return state[index].meq; }
    double molar_mass(int index) const { return species.molar_mass(index); }

    std::string_view cell(int column) const;
    void put(int column, std::string_view text) const;
    // The parts (texts and `FixedNumber` values) joined into one cell, without a string of each.
    template <class... Parts>
    void put_joined(int column, const Parts&... parts) const {
        std::string& text = state.cell_text;
        text.clear();
        (append_part(text, parts), ...);
        put(column, text);
    }
};

}  // namespace quelvane
